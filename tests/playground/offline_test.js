// The playground page without the network, in headless Chromium: opened once from 127.0.0.1, it
// is kept by its service worker, so that with the server gone it opens again in the same browser
// profile and plays (the demo shows the native demo trace, and another deliverable starts); and
// when a new build is served, the page opened after it shows the new build.
//   node offline_test.js PAGE_FOLDER SOURCE_ROOT
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve, stopServing, inBrowser } = require("./browser_page.js");

const [pageFolder, sourceRoot] = process.argv.slice(2);

function keptFiles(page) {
  return page.evaluate("(async () => { const names = await caches.keys(); return names.length === 1 ? " +
    "(await (await caches.open(names[0])).keys()).map((request) => request.url) : names; })()");
}

async function main() {
  // A copy of the page, so that a new build can be put in its place.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "playground-served-"));
  fs.cpSync(pageFolder, folder, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "playground-profile-"));
  let server = await serve(folder);
  const port = server.address().port;
  const origin = "http://127.0.0.1:" + port + "/";
  try {
    // Opened once, online: the service worker keeps the page and every engine.
    await inBrowser(profile, async (page) => {
      await page.goTo(origin);
      await page.waitFor("navigator.serviceWorker.controller !== null", "its service worker in control");
      const kept = await keptFiles(page);
      for (const file of ["", "index.html", "playground.js", "sandbox_alt_eden.wasm"]) {
        if (!kept.includes(origin + file)) {
          throw new Error("the service worker does not keep " + (file || "the page") + ": " + kept);
        }
      }
    });

    // The network gone: the page opens from what is kept, plays the demo, and starts another
    // deliverable.
    await stopServing(server);
    await inBrowser(profile, async (page) => {
      await page.goTo(origin + "?explain=0&init=0");
      await page.playDemo(sourceRoot);
      await page.evaluate("document.getElementById('build').value = 'sandbox_alt_eden'; " +
        "document.getElementById('build').dispatchEvent(new Event('change'))");
      await page.waitFor("document.getElementById('status').textContent === 'ready: sandbox_alt_eden'",
        "the other deliverable offline");
    });

    // A new build on the same address: the page opened after it shows the new build.
    const page = path.join(folder, "index.html");
    fs.writeFileSync(page, fs.readFileSync(page, "utf8").replace("</title>", " (new build)</title>"));
    const worker = path.join(folder, "service-worker.js");
    fs.writeFileSync(worker, fs.readFileSync(worker, "utf8")
      .replace(/"playground-[0-9a-f]+"/, "\"playground-0000000000000000\""));
    server = await serve(folder, port);
    await inBrowser(profile, async (page) => {
      await page.goTo(origin);
      await page.waitFor("caches.keys().then((names) => names.join() === 'playground-0000000000000000')",
        "the new build's cache in place of the old one");
      await page.goTo(origin);
      const title = await page.evaluate("document.title");
      if (!title.endsWith("(new build)")) throw new Error("the page opened after a new build is the old one: " + title);
    });
    console.log("playground offline: kept, played without the network, and replaced by a new build");
  } finally {
    await stopServing(server);
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().then(() => process.exit(0), (error) => {
  console.error("playground offline: " + error.message);
  process.exit(1);
});
