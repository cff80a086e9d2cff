// Headless Chromium driven through the DevTools protocol, and the playground page served from
// 127.0.0.1 to it: what the page's tests, its timing and its screenshot share.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const WebSocket = require("ws");

const browserProgram = process.env.CHROMIUM || "/usr/lib/chromium/chromium";

// Serves the files of `folder` on 127.0.0.1, on `port` or a free one.
function serve(folder, port = 0) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
                  ".wasm": "application/wasm", ".svg": "image/svg+xml" };
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, "http://x").pathname.replace(/^\/$/, "/index.html");
    const file = path.join(folder, path.normalize(name));
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "text/plain" });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

// Stops serving at once, the browser's open connections too: the network is gone.
function stopServing(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

// Starts the browser on a profile folder; answers it with its DevTools address.
function launchBrowser(profile) {
  const browser = spawn(browserProgram, ["--headless=new", "--no-sandbox", "--disable-gpu",
    "--remote-debugging-port=0", "--user-data-dir=" + profile, "about:blank"],
  { stdio: ["ignore", "ignore", "pipe"] });
  return new Promise((resolve, reject) => {
    let text = "";
    browser.stderr.on("data", (chunk) => {
      text += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) resolve({ browser, address: found[1] });
    });
    browser.on("exit", () => reject(new Error("chromium ended: " + text)));
    browser.on("error", reject);
  });
}

// A DevTools connection with one page attached.
class Page {
  static async open(address) {
    const page = new Page(new WebSocket(address));
    await new Promise((resolve) => page.socket.on("open", resolve));
    const { targetId } = await page.send("Target.createTarget", { url: "about:blank" });
    page.session = (await page.send("Target.attachToTarget", { targetId, flatten: true })).sessionId;
    return page;
  }

  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.waiting = new Map();
    this.dialogs = [];
    socket.on("message", (data) => {
      const message = JSON.parse(data);
      if (message.method === "Page.javascriptDialogOpening") this.answerDialog(message.params);
      const waiter = this.waiting.get(message.id);
      if (!waiter) return;
      this.waiting.delete(message.id);
      if (message.error) waiter.reject(new Error(JSON.stringify(message.error)));
      else waiter.resolve(message.result);
    });
  }

  send(method, params = {}) {
    const id = this.next++;
    const message = { id, method, params };
    if (this.session) message.sessionId = this.session;
    this.socket.send(JSON.stringify(message));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }

  // From now on each dialog the page opens (a confirm) is noted in `dialogs` and answered:
  // accepted with `accept` set, else dismissed.
  answerDialogs(accept) {
    this.acceptDialogs = accept;
    return this.send("Page.enable");
  }

  answerDialog({ message }) {
    this.dialogs.push(message);
    this.send("Page.handleJavaScriptDialog", { accept: this.acceptDialogs });
  }

  async evaluate(expression) {
    const { result } = await this.send("Runtime.evaluate",
      { expression, returnByValue: true, awaitPromise: true });
    return result.value;
  }

  async waitFor(expression, what) {
    for (let tries = 0; tries < 600; tries++) {
      if (await this.evaluate(expression)) return;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error("the page never showed " + what + "; status: " +
      await this.evaluate("document.getElementById('status').textContent"));
  }

  async goTo(url) {
    await this.send("Page.navigate", { url });
    await this.waitFor("document.getElementById('status')?.textContent.startsWith('ready')",
      "that it is ready");
  }

  async type(line) {
    await this.evaluate("document.getElementById('line').focus()");
    if (line !== "") await this.send("Input.insertText", { text: line });
    for (const type of ["keyDown", "keyUp"]) {
      await this.send("Input.dispatchKeyEvent", { type, key: "Enter", code: "Enter",
        windowsVirtualKeyCode: 13, text: type === "keyDown" ? "\r" : undefined });
    }
    await this.waitFor("!document.getElementById('status').textContent.startsWith('running')",
      "the end of the line " + JSON.stringify(line));
  }

  // A key pressed and let go in the focused element (Tab, ArrowUp, ArrowDown, Escape, Enter,
  // Space, ...), with `shift` held when set.
  async press(key, shift = false) {
    const codes = { Tab: 9, ArrowUp: 38, ArrowDown: 40, Escape: 27, Enter: 13, Space: 32,
      Home: 36, End: 35 };
    const typed = { Enter: "\r", Space: " " };
    for (const type of ["keyDown", "keyUp"]) {
      await this.send("Input.dispatchKeyEvent", { type, key: key === "Space" ? " " : key,
        code: key, windowsVirtualKeyCode: codes[key], modifiers: shift ? 8 : 0,
        text: type === "keyDown" ? typed[key] : undefined });
    }
  }

  // Text typed into the element of `selector` in place of what it held.
  async fill(selector, text) {
    await this.evaluate("(e => { e.focus(); e.select(); })(document.querySelector(" +
      JSON.stringify(selector) + "))");
    await this.send("Input.insertText", { text });
  }

  click(selector) {
    return this.evaluate("document.querySelector(" + JSON.stringify(selector) + ").click()");
  }

  trace() {
    return this.evaluate("document.getElementById('trace').textContent");
  }

  // The trace as the native simulator writes it: the page's own :init unfolded, without the
  // comment line and the summary that fold its calls.
  hostTrace() {
    return this.evaluate(String.raw`(() => {
      const copy = document.getElementById('trace').cloneNode(true);
      copy.querySelectorAll('summary').forEach((summary) => summary.remove());
      return copy.textContent.replace(/^# a new game is started \(:init, [^\n]*\n/m, '');
    })()`);
  }

  files() {
    return this.evaluate("[...document.querySelectorAll('#file-list a')].map(a => a.textContent)");
  }

  // The file from disk added to the command files through the page's file field.
  async upload(file) {
    const { root } = await this.send("DOM.getDocument");
    const { nodeId } = await this.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#upload" });
    await this.send("DOM.setFileInputFiles", { nodeId, files: [file] });
    await this.waitFor("document.getElementById('upload').value === ''", "the upload listed");
  }

  // The kept command file `name` opened in the editor, as its "edit" button opens it.
  async openInEditor(name) {
    const opened = await this.evaluate("(item => item ? (item.querySelector('button').click(), true) " +
      ": false)([...document.querySelectorAll('#file-list li')].find(li => " +
      "li.querySelector('a').textContent === " + JSON.stringify(name) + "))");
    if (!opened) throw new Error(name + " is not listed to open");
  }

  // Types the demo's lines as its script runs them (the page opened with "?explain=0&init=0")
  // and throws where the shown trace first differs from the native demo trace.
  async playDemo(sourceRoot) {
    const demo = fs.readFileSync(path.join(sourceRoot, "examples/demo.kscn"), "utf8");
    for (const line of demo.replace(/\n$/, "").split("\n")) await this.type(line);
    await this.type(":unload");
    const expected = fs.readFileSync(path.join(sourceRoot, "examples/demo.trace"), "utf8");
    const shown = await this.trace();
    if (shown === expected) return;
    let at = 0;
    while (shown[at] === expected[at]) at++;
    throw new Error("the page's demo trace differs from examples/demo.trace at character " + at +
      ":\n  page:     " + JSON.stringify(shown.slice(at, at + 80)) +
      "\n  expected: " + JSON.stringify(expected.slice(at, at + 80)));
  }
}

// Closes the browser as a person would, so that it stops writing to its profile, and waits
// until it has ended (stopping it when it does not close).
function stopBrowser(browser, page) {
  const ended = new Promise((resolve) => browser.on("exit", resolve));
  const stop = setTimeout(() => browser.kill(), 5000);
  if (page) page.socket.send(JSON.stringify({ id: 0, method: "Browser.close" }));
  else browser.kill();
  return ended.then(() => clearTimeout(stop));
}

// Opens the browser on `profile`, runs `visit` with its page, and closes it again.
async function inBrowser(profile, visit) {
  const { browser, address } = await launchBrowser(profile);
  let page = null;
  try {
    page = await Page.open(address);
    await visit(page);
  } finally {
    await stopBrowser(browser, page);
  }
}

// Serves `folder` and opens it in the browser on a new profile: runs `visit(page, origin,
// profile)`, then closes the browser, stops serving and removes the profile.
async function onServedPage(folder, visit) {
  const server = await serve(folder);
  const origin = "http://127.0.0.1:" + server.address().port + "/";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "playground-profile-"));
  try {
    await inBrowser(profile, (page) => visit(page, origin, profile));
  } finally {
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  }
}

module.exports = { serve, stopServing, launchBrowser, stopBrowser, inBrowser, onServedPage, Page };
