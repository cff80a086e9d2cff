// Times the playground page in headless Chromium, served from 127.0.0.1 (figures in
// docs/benchmarks.md):
//   NODE_PATH=/usr/share/nodejs node bench/playground_timing.js dist/playground [RUNS]
// Ready to type from the navigation, on a fresh profile (in a browser that has opened one page
// of another origin) and opened again (the service worker's copy); from Enter to the frame
// drawn for a typical line, for `:advance 100000`, and for a typical line after a few more, the
// first of them once the page has warmed its engine up. Each the median of RUNS runs (5), with
// its steps from the page's own marks.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve, inBrowser } = require("../tests/playground/browser_page.js");

const runs = Number(process.argv[3] || 5);

// The steps of opening the page, each named by the mark (or the fetch) that ends it; the engine's
// script and its wasm load side by side, so their parts are shown apart as well.
const engineParts = [
  ["  its script fetched, run", "fetch-start:js", "engine-script"],
  ["  its wasm fetched", "fetch-start:wasm", "fetch-end:wasm"],
  ["  its wasm compiled, started", "fetch-end:wasm", "engine"],
];
const readySteps = [
  ["page and its script", "fetch-start:js"],
  ["engine loaded and started", "engine", engineParts],
  ["IndexedDB mounted, read", "folder"],
  ["ready files put in", "ready-files"],
  ["new game (:init)", "new-game"],
  ["trace drawn", "trace"],
  ["state", "state"],
  ["map", "map"],
  ["timeline", "timeline"],
  ["files listed, focus", "ready"],
];
const lineSteps = [
  ["module and simulator", "line-module"],
  ["trace drawn", "line-trace"],
  ["state", "state"],
  ["map", "map"],
  ["timeline", "timeline"],
  ["command files kept", "line-files"],
  ["frame drawn", "end"],
];

// Lines that make the page one in use before a typical line is measured again.
const usedPage = ["version", "grp 0 LP3 ST2", "loc 0 40,60 2", "loc 1 120,80", "spwn 0",
  "time 0 500 1", ":advance 500"];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The page's marks (the last of each name) and the engine's fetches, in ms from the navigation.
function pageTimes(page) {
  return page.evaluate(`(() => {
    const times = { navigation: 0 };
    for (const mark of performance.getEntriesByType("mark")) {
      times[mark.name.replace(/^playground-/, "")] = mark.startTime;
    }
    for (const entry of performance.getEntriesByType("resource")) {
      const kind = /\\.(js|wasm)$/.exec(entry.name);
      if (kind && !entry.name.endsWith("playground.js")) {
        times["fetch-start:" + kind[1]] = entry.startTime;
        times["fetch-end:" + kind[1]] = entry.responseEnd;
      }
    }
    const line = performance.getEntriesByName("playground-line").pop();
    if (line) times.end = line.startTime + line.duration;
    performance.clearMarks();
    performance.clearMeasures();
    return times;
  })()`);
}

// Each step's time from the one before it (with its parts), and the whole.
function breakdown(times, steps, start) {
  const result = {};
  let before = start;
  for (const [name, key, parts = []] of steps) {
    if (times[key] === undefined) continue;
    result[name] = times[key] - times[before];
    for (const [part, from, to] of parts) result[part] = times[to] - times[from];
    before = key;
  }
  result.whole = times[steps[steps.length - 1][1]] - times[start];
  return result;
}

async function lineTimes(page, line) {
  await page.type(line);
  await page.waitFor("performance.getEntriesByName('playground-line').length > 0", "the timing");
  return breakdown(await pageTimes(page), lineSteps, "line-entered");
}

function report(title, samples) {
  console.log(title);
  for (const name of Object.keys(samples[0])) {
    const values = samples.map((sample) => sample[name] || 0);
    console.log("  " + name.padEnd(30) + median(values).toFixed(1).padStart(8) + " ms  (" +
      values.map((value) => value.toFixed(1)).join(", ") + ")");
  }
}

// A newly started headless browser waits about a second before it sends its first request: a
// page of another origin, opened first, keeps that out of the page's figures, which still start
// on a fresh profile (nothing of the page cached, no service worker, no IndexedDB).
async function openOtherOrigin(page, other) {
  await page.send("Page.navigate", { url: other });
  await page.waitFor("location.href === " + JSON.stringify(other) +
    " && document.readyState === 'complete'", "the other origin's page");
}

async function main() {
  const server = await serve(process.argv[2]);
  const origin = "http://127.0.0.1:" + server.address().port + "/";
  const nothing = fs.mkdtempSync(path.join(os.tmpdir(), "playground-other-"));
  fs.writeFileSync(path.join(nothing, "index.html"), "<!DOCTYPE html><title>other</title>");
  const otherServer = await serve(nothing);
  const other = "http://127.0.0.1:" + otherServer.address().port + "/";
  const figures = { ready: [], "warm-up, after ready": [], "ready, opened again": [],
    "grp 0 LP3": [], ":advance 100000": [], "grp 1 LP2, after the demo's first lines": [] };
  for (let run = 0; run < runs; run++) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "playground-timing-"));
    try {
      await inBrowser(profile, async (page) => {
        await openOtherOrigin(page, other);
        await page.goTo(origin);
        // Once ready, the page warms its engine up; a person's first line comes after that.
        await page.waitFor("performance.getEntriesByName('playground-warm').length > 0",
          "the warm-up");
        const opened = await pageTimes(page);
        figures.ready.push(breakdown(opened, readySteps, "navigation"));
        figures["warm-up, after ready"].push({ whole: opened.warm - opened.ready });
        figures["grp 0 LP3"].push(await lineTimes(page, "grp 0 LP3"));
        figures[":advance 100000"].push(await lineTimes(page, ":advance 100000"));
        // The first lines run on code the browser has just compiled; a page in use runs faster.
        for (const line of usedPage) await lineTimes(page, line);
        figures["grp 1 LP2, after the demo's first lines"].push(await lineTimes(page, "grp 1 LP2"));
        await page.evaluate("navigator.serviceWorker.ready.then(() => true)");
        await page.goTo(origin);
        figures["ready, opened again"].push(breakdown(await pageTimes(page), readySteps,
          "navigation"));
      });
    } finally {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
    }
  }
  server.close();
  otherServer.close();
  fs.rmSync(nothing, { recursive: true });
  for (const [title, samples] of Object.entries(figures)) report(title, samples);
}

main().catch((error) => {
  console.error("playground_timing: " + error.message);
  process.exit(1);
});
