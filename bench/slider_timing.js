// A long game in the playground, in headless Chromium: the siege of examples/siege.txt typed into
// the console and played for 1,000,000 ticks, then
//   - slider moves to 16,000, 500,000 and 1,000,000 ticks (each timed from the page's own marks:
//     the spare engine brought back to the nearest snapshot, the lines from there replayed, the
//     state and the map drawn), and a drag (many moves at once: until the last one is shown);
//   - a typed line (`version`), from Enter to the frame drawn;
//   - `:advance 2000000` in the page, against the same ticks of the engine alone: the wasm under
//     node (and kestrane-sim natively when SIM is given), trace to /dev/null.
//   NODE_PATH=/usr/share/nodejs node bench/slider_timing.js PAGE_FOLDER SIEGE_FILE [ROUNDS] [SIM]
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { inBrowser, serve } = require("../tests/playground/browser_page.js");

const [pageFolder, siegeFile, roundsText, nativeSim] = process.argv.slice(2);
const rounds = Number(roundsText || 5);
const times = [16000, 500000, 1000000];
const played = 1000000;
const advanced = 2000000;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const siege = fs.readFileSync(siegeFile, "latin1").split("\n").filter((line) => line !== "");

// A line typed, waited for however long it runs; its time from Enter to the frame drawn.
async function typeTimed(page, line) {
  await page.evaluate("performance.clearMeasures('playground-line'), true");
  await page.evaluate(`(() => { const field = document.getElementById('line');
    field.value = ${JSON.stringify(line)};
    document.getElementById('line-form').requestSubmit(); return true; })()`);
  for (;;) {
    const took = await page.evaluate(
      "performance.getEntriesByName('playground-line').map((m) => m.duration).pop() || 0");
    if (took > 0) return took;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

async function caughtUp(page) {
  for (;;) {
    if (await page.evaluate("spareAt !== null && spareAt.index === gameRecord.entries.length")) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The page's timing of one move, from its marks.
const moveTiming = (time) => `(async () => { performance.clearMarks(); await showAt(${time});
  const m = (n) => performance.getEntriesByName('playground-' + n)[0].startTime;
  return [m('slider-start'), m('slider-restored'), m('slider-replayed'), m('slider')]; })()`;

// Many moves as a drag sends them, one a frame: from the last one until it is shown, and how
// many of the forty were shown.
const dragTiming = (to) => `(async () => { let shown = 0; const shownAt = showAt;
  showAt = (...args) => { shown++; return shownAt(...args); };
  for (let i = 1; i <= 40; i++) { timeSlider.value = String(Math.round(${to} * i / 40));
    timeSlider.dispatchEvent(new Event('input')); await new Promise((r) => requestAnimationFrame(r)); }
  const last = performance.now();
  while (seeking) await new Promise((r) => setTimeout(r, 1));
  showAt = shownAt;
  return [performance.now() - last, shown]; })()`;

// The engine alone: the siege played to `played` ticks, with and without `advanced` more.
function engineAlone(command, args) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "slider-engine-"));
  const run = (extra) => {
    const script = path.join(work, "siege.kscn");
    fs.writeFileSync(script, [":init", ...siege, ":advance " + played, ...extra, ""].join("\n"),
      "latin1");
    const start = process.hrtime.bigint();
    execFileSync(command, [...args, "--dir", work, "--script", script], { stdio: "ignore" });
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  try {
    const samples = [];
    for (let round = 0; round < 3; round++) {
      samples.push(run([":advance " + advanced]) - run([]));
    }
    return median(samples);
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

async function main() {
  const server = await serve(pageFolder);
  const origin = "http://127.0.0.1:" + server.address().port + "/";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "playground-slider-"));
  const parts = {};
  for (const time of times) {
    parts[time] = { "to a snapshot": [], "lines replayed": [], "state and map": [], whole: [] };
  }
  const figures = { drag: [], dragShown: [], version: [], advance: 0, played: 0, "catch-up": 0 };
  try {
    await inBrowser(profile, async (page) => {
      await page.goTo(origin + "?explain=0");
      for (const line of siege) await page.type(line);
      figures.played = await typeTimed(page, ":advance " + played);
      const caught = Date.now();
      await caughtUp(page);
      figures["catch-up"] = Date.now() - caught;
      for (let round = 0; round < rounds; round++) {
        for (const time of round % 2 === 0 ? times : [...times].reverse()) {
          const at = await page.evaluate(moveTiming(time));
          parts[time]["to a snapshot"].push(at[1] - at[0]);
          parts[time]["lines replayed"].push(at[2] - at[1]);
          parts[time]["state and map"].push(at[3] - at[2]);
          parts[time].whole.push(at[3] - at[0]);
        }
        const [took, shown] = await page.evaluate(dragTiming(played));
        figures.drag.push(took);
        figures.dragShown.push(shown);
      }
      for (let round = 0; round < rounds; round++) {
        figures.version.push(await typeTimed(page, "version"));
      }
      figures.advance = await typeTimed(page, ":advance " + advanced);
    });
  } finally {
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  }
  console.log("a siege of " + played + " ticks in the page (" + rounds + " rounds), median and most:");
  console.log("  :advance " + played + " typed: " + figures.played.toFixed(0) +
    " ms; the spare engine caught up " + figures["catch-up"] + " ms later");
  for (const time of times) {
    console.log("  slider move to " + time + ":");
    for (const [name, values] of Object.entries(parts[time])) {
      console.log("    " + name.padEnd(16) + median(values).toFixed(1).padStart(8) + " ms  (most " +
        Math.max(...values).toFixed(1) + " ms)");
    }
  }
  console.log("  a drag of 40 moves, one a frame: the last shown " + median(figures.drag).toFixed(1) +
    " ms after it (most " + Math.max(...figures.drag).toFixed(1) + " ms), " +
    median(figures.dragShown) + " of the 40 shown");
  console.log("  version typed: " + median(figures.version).toFixed(1) + " ms (most " +
    Math.max(...figures.version).toFixed(1) + " ms)");
  console.log("  :advance " + advanced + " in the page: " + figures.advance.toFixed(0) + " ms");
  const wasm = path.join(__dirname, "..", "build", "wasm", "bin", "sandbox_plymouth.js");
  if (fs.existsSync(wasm)) {
    console.log("  the same ticks, the wasm engine alone under node: " +
      engineAlone("node", ["--no-experimental-fetch", wasm]).toFixed(0) + " ms");
  }
  if (nativeSim) {
    console.log("  the same ticks, kestrane-sim natively: " +
      engineAlone(nativeSim, []).toFixed(0) + " ms");
  }
}

main().then(() => process.exit(0), (error) => {
  console.error("slider timing: " + error.message);
  process.exit(1);
});
