// Draws docs/playground.png, the README's picture of the playground page: a few lines played,
// a ready command file changed in the editor and checked with warnings failing.
//   NODE_PATH=/usr/share/nodejs node tools/playground-screenshot.js [PNG]
// Needs the page built (bash tools/build-wasm.sh) and Debian's chromium and node-ws.
"use strict";
const fs = require("fs");
const path = require("path");
const root = path.join(__dirname, "..");
const { onServedPage } = require(path.join(root, "tests/playground/browser_page.js"));

const output = process.argv[2] || path.join(root, "docs/playground.png");
const played = ["grp 0 LP3", "grp 1 AT2 ST2", "loc 0 40,60 2", "loc 1 120,80", "spwn 0",
  ":advance 1500"];
// Lines of wave_drill.txt changed before the check: a trailing blank the module refuses, and a
// spawn location off the map.
const edits = [["grp 0 LP3", "grp 0 LP3 "], ["loc 0 200,20 2", "loc 0 300,20 2"]];

async function main() {
  await onServedPage(path.join(root, "dist/playground"), async (page, origin) => {
    await page.send("Emulation.setDeviceMetricsOverride",
      { width: 1400, height: 1450, deviceScaleFactor: 1, mobile: false });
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
      "document.getElementById('line').focus()");
    const { data } = await page.send("Page.captureScreenshot", { format: "png" });
    fs.writeFileSync(output, Buffer.from(data, "base64"));
    console.log(output);
  });
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
