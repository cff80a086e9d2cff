// The playground's time slider over the 100,000-tick siege of examples/siege.txt, in headless
// Chromium: the siege typed into the console and played, then the slider moved to times across
// the game, each move timed from the page's own marks (a new game in the spare engine, the
// lines replayed up to the time, the state and the map drawn).
//   NODE_PATH=/usr/share/nodejs node bench/slider_timing.js PAGE_FOLDER SIEGE_FILE [ROUNDS]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { inBrowser, serve } = require("../tests/playground/browser_page.js");

const [pageFolder, siegeFile, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText || 5);
const times = [5000, 25000, 50000, 65238, 80000, 99999];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const server = await serve(pageFolder);
  const origin = "http://127.0.0.1:" + server.address().port + "/";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "playground-slider-"));
  const parts = { "new game": [], "lines replayed": [], "state and map": [], whole: [] };
  try {
    await inBrowser(profile, async (page) => {
      await page.goTo(origin + "?explain=0");
      const siege = fs.readFileSync(siegeFile, "latin1").split("\n").filter((l) => l !== "");
      for (const line of [...siege, ":advance 100000"]) await page.type(line);
      for (let round = 0; round < rounds; round++) {
        for (const time of times) {
          const at = await page.evaluate("(async () => { performance.clearMarks(); await showAt(" +
            time + "); const m = (n) => performance.getEntriesByName('playground-' + n)[0].startTime;" +
            " return [m('slider-start'), m('slider-new-game'), m('slider-replayed'), m('slider')]; })()");
          parts["new game"].push(at[1] - at[0]);
          parts["lines replayed"].push(at[2] - at[1]);
          parts["state and map"].push(at[3] - at[2]);
          parts.whole.push(at[3] - at[0]);
        }
      }
    });
  } finally {
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  }
  console.log("slider moves over the 100,000-tick siege (" + rounds + " rounds of " +
    times.join(", ") + "), median and most:");
  for (const [name, values] of Object.entries(parts)) {
    console.log("  " + name.padEnd(16) + median(values).toFixed(1).padStart(8) + " ms  (most " +
      Math.max(...values).toFixed(1) + " ms)");
  }
}

main().then(() => process.exit(0), (error) => {
  console.error("slider timing: " + error.message);
  process.exit(1);
});
