// The playground page in headless Chromium, served from 127.0.0.1 and driven through the
// DevTools protocol as a person uses it: lines typed into the console line, Enter pressed, the
// page read as it shows itself.
//   node playground_test.js PAGE_FOLDER SOURCE_ROOT
// Checks: the demo typed line by line shows the native demo trace exactly; the command file it
// saves is still listed after the page is opened again in the same browser profile, and loads
// there; a refused saved game shows the trace's end and offers only a new game.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const WebSocket = require("ws");

const [pageFolder, sourceRoot] = process.argv.slice(2);
const browserProgram = process.env.CHROMIUM || "/usr/lib/chromium/chromium";

function serve(folder) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
                  ".wasm": "application/wasm" };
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
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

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
    socket.on("message", (data) => {
      const message = JSON.parse(data);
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

  async evaluate(expression) {
    const { result } = await this.send("Runtime.evaluate", { expression, returnByValue: true });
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

  trace() {
    return this.evaluate("document.getElementById('trace').textContent");
  }

  files() {
    return this.evaluate("[...document.querySelectorAll('#file-list a')].map(a => a.textContent)");
  }
}

function require_(condition, message) {
  if (!condition) throw new Error(message);
}

async function main() {
  const server = await serve(pageFolder);
  const origin = "http://127.0.0.1:" + server.address().port + "/";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "playground-profile-"));
  const { browser, address } = await launchBrowser(profile);
  try {
    const page = await Page.open(address);

    // The demo as its script runs it: no game of the page's own and no "# ..." lines.
    await page.goTo(origin + "?explain=0&init=0");
    const demo = fs.readFileSync(path.join(sourceRoot, "examples/demo.kscn"), "utf8");
    for (const line of demo.replace(/\n$/, "").split("\n")) await page.type(line);
    await page.type(":unload");
    const expected = fs.readFileSync(path.join(sourceRoot, "examples/demo.trace"), "utf8");
    const shown = await page.trace();
    if (shown !== expected) {
      let at = 0;
      while (shown[at] === expected[at]) at++;
      throw new Error("the page's demo trace differs from examples/demo.trace at character " + at +
        ":\n  page:     " + JSON.stringify(shown.slice(at, at + 80)) +
        "\n  expected: " + JSON.stringify(expected.slice(at, at + 80)));
    }
    require_((await page.files()).includes("tour.txt"), "the demo's tour.txt is not listed");

    // Opened again with the same profile: the saved command file is there and loads.
    await page.goTo(origin);
    require_((await page.files()).includes("tour.txt"), "tour.txt is lost when the page opens again");
    await page.type("load tour");
    await page.type(":show state");
    const loaded = (await page.trace()).split("\nload tour\n").pop();
    require_(loaded.includes("\n  grp 0 LP3 ST2\n") && loaded.includes("\n  loc 1 120,80\n"),
      "loading tour.txt again does not rebuild the demo's groups and locations:\n" + loaded);

    // A game never started: the version check refuses it and the module ends the process.
    await page.goTo(origin + "?init=0");
    await page.type(":advance 1");
    require_((await page.trace()).endsWith("  abort()\n"), "the trace does not end with the abort");
    require_(await page.evaluate("document.getElementById('line').disabled"),
      "the console line still takes lines after the module ended the process");
    require_((await page.evaluate("document.getElementById('status').textContent"))
      .includes("new game"), "the page does not offer a new game");
    await page.evaluate("document.getElementById('new-game').click()");
    await page.waitFor("document.getElementById('status').textContent.startsWith('ready')",
      "a new game");
    console.log("playground: the demo's trace, a kept command file and the abort as expected");
  } finally {
    await new Promise((resolve) => {
      browser.on("exit", resolve);
      browser.kill();
    });
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then(() => process.exit(0), (error) => {
  console.error("playground: " + error.message);
  process.exit(1);
});
