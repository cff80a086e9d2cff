// Draws the pictures of the playground page in docs/: playground.png, the README's (a few lines
// played, a ready command file changed in the editor and checked with warnings failing), and the
// same game on a phone (playground-phone.png, 390x844 with touch) and at 200% zoom of a 1280x800
// screen (playground-zoom.png).
//   NODE_PATH=/usr/share/nodejs node tools/playground-screenshot.js [desktop|phone|zoom [PNG]]
// Without a view it draws all three. Needs the page built (bash tools/build-wasm.sh) and Debian's
// chromium and node-ws.
"use strict";
const fs = require("fs");
const path = require("path");
const root = path.join(__dirname, "..");
const { onServedPage } = require(path.join(root, "tests/playground/browser_page.js"));

const views = {
  desktop: { file: "docs/playground.png",
    metrics: { width: 1400, height: 1450, deviceScaleFactor: 1, mobile: false } },
  phone: { file: "docs/playground-phone.png", touch: true,
    metrics: { width: 390, height: 844, deviceScaleFactor: 2, mobile: true } },
  // 1280x800 at 200%: 640x400 CSS px, drawn at twice the pixels.
  zoom: { file: "docs/playground-zoom.png",
    metrics: { width: 640, height: 400, deviceScaleFactor: 2, mobile: false } },
};
const played = ["grp 0 LP3", "grp 1 AT2 ST2", "loc 0 40,60 2", "loc 1 120,80", "spwn 0",
  ":advance 1500"];
// Lines of wave_drill.txt changed before the check: a trailing blank the module refuses, and a
// spawn location off the map.
const edits = [["grp 0 LP3", "grp 0 LP3 "], ["loc 0 200,20 2", "loc 0 300,20 2"]];

async function draw(page, origin, { metrics, touch }, output) {
  await page.send("Emulation.setDeviceMetricsOverride", metrics);
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: touch === true });
  await page.goTo(origin);
  for (const line of played) await page.type(line);
  await page.openInEditor("wave_drill.txt");
  await page.waitFor("document.getElementById('file-text').value.length > 0", "wave_drill.txt");
  const text = await page.evaluate("document.getElementById('file-text').value");
  const changed = edits.reduce((t, [from, to]) => t.replace("\n" + from + "\n", "\n" + to + "\n"),
    text);
  if (changed === text) throw new Error("wave_drill.txt no longer holds the lines to change");
  await page.fill("#file-text", changed);
  await page.evaluate("document.getElementById('strict').checked = true");
  await page.click("#check-file");
  await page.waitFor(
    "document.getElementById('editor-status').textContent.startsWith('exit status')", "the check");
  await page.evaluate("document.getElementById('file-text').scrollTop = 0; " +
    "document.getElementById('files').scrollTop = 0; document.getElementById('line').focus(); " +
    "window.scrollTo(0, 0)");
  const { data } = await page.send("Page.captureScreenshot", { format: "png" });
  fs.writeFileSync(output, Buffer.from(data, "base64"));
  console.log(output);
}

async function main() {
  const [view, output] = process.argv.slice(2);
  if (view !== undefined && !(view in views)) {
    throw new Error("no view " + view + ": the views are " + Object.keys(views).join(", "));
  }
  const drawn = view === undefined ? Object.keys(views) : [view];
  await onServedPage(path.join(root, "dist/playground"), async (page, origin) => {
    await page.answerDialogs(true);
    for (const name of drawn) {
      await draw(page, origin, views[name], output || path.join(root, views[name].file));
    }
  });
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
