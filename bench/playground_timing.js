// Times the playground page in headless Chromium, served from 127.0.0.1 (figures in
// docs/benchmarks.md):
//   NODE_PATH=/usr/share/nodejs node bench/playground_timing.js dist/playground
// ready to type from the navigation, and from Enter to the trace drawn for a typical line and
// for `:advance 100000`, each the median of a few runs on a fresh profile.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve, launchBrowser, stopBrowser, Page } =
  require("../tests/playground/browser_page.js");

const runs = 5;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function lastLineTime(page) {
  await page.waitFor("performance.getEntriesByName('playground-line').length > 0", "the timing");
  return page.evaluate(
    "(() => { const m = performance.getEntriesByName('playground-line'); " +
    "const t = m[m.length - 1].duration; performance.clearMeasures(); return t; })()");
}

async function main() {
  const server = await serve(process.argv[2]);
  const origin = "http://127.0.0.1:" + server.address().port + "/";
  const figures = { ready: [], typical: [], advance: [] };
  for (let run = 0; run < runs; run++) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "playground-timing-"));
    const { browser, address } = await launchBrowser(profile);
    const page = await Page.open(address);
    try {
        await page.goTo(origin);
      figures.ready.push(await page.evaluate(
        "performance.getEntriesByName('playground-ready')[0].startTime"));
      await page.type("grp 0 LP3");
      figures.typical.push(await lastLineTime(page));
      await page.type(":advance 100000");
      figures.advance.push(await lastLineTime(page));
    } finally {
      await stopBrowser(browser, page);
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
    }
  }
  server.close();
  for (const [name, values] of Object.entries(figures)) {
    console.log(name.padEnd(8) + " median " + median(values).toFixed(1) + " ms  (" +
      values.map((value) => value.toFixed(1)).join(", ") + ")");
  }
}

main().catch((error) => {
  console.error("playground_timing: " + error.message);
  process.exit(1);
});
