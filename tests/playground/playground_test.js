// The playground page in headless Chromium, served from 127.0.0.1 and driven through the
// DevTools protocol as a person uses it: lines typed into the console line, Enter pressed, the
// page read as it shows itself.
//   node playground_test.js PAGE_FOLDER SOURCE_ROOT NATIVE_KESTRANE_SIM
// Checks: the demo typed line by line shows the native demo trace exactly; the command file it
// saves is still listed after the page is opened again in the same browser profile, and loads
// there; a file from disk joins them and runs, and a kept one downloads as it was saved; a
// refused saved game shows the trace's end and offers only a new game; "Download as scenario"
// gives a scenario that the native simulator replays with the page's trace; the page's own :init
// is folded into one comment line, its calls shown on request.
"use strict";
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const { inBrowser, onServedPage } = require("./browser_page.js");

const [pageFolder, sourceRoot, nativeSim] = process.argv.slice(2);

function require_(condition, message) {
  if (!condition) throw new Error(message);
}

async function main() {
  await onServedPage(pageFolder, async (page, origin, profile) => {
    // The demo as its script runs it: no game of the page's own and no "# ..." lines.
    await page.goTo(origin + "?explain=0&init=0");
    await page.playDemo(sourceRoot);
    require_((await page.files()).includes("tour.txt"), "the demo's tour.txt is not listed");
    // The state panel shows the state as `:show state` shows it, and none without a module.
    const panel = () => page.evaluate("document.getElementById('state').textContent");
    require_(await panel() === "", "the state panel shows a state after the module is unloaded");
    await page.type(":load tour");
    await page.type(":show state");
    const lastState = (await page.trace()).split("\n:show state\n").pop().replace(/^ {2}/gm, "");
    require_(lastState.includes("grp 0 LP3") && await panel() === lastState,
      "the state panel differs from :show state:\n" + await panel() + "\n---\n" + lastState);
    // The map panel draws the same game: the demo's two spawn locations and its vehicles.
    const map = await page.evaluate("document.querySelector('#map svg') ? " +
      "document.querySelector('#map svg').textContent : ''");
    require_(/\b2 spawn locations\b/.test(map) && /\b[1-9][0-9]* vehicles\b/.test(map),
      "the map panel does not show the demo's spawn locations and vehicles:\n" + map);

    // Opened again with the same profile: the saved command file is there and loads.
    await page.goTo(origin);
    require_((await page.files()).includes("tour.txt"), "tour.txt is lost when the page opens again");
    // The page's own :init is folded into one comment line, as the native console folds it; its
    // calls are one click away.
    const folded = await page.evaluate("(() => { const calls = document.querySelector('#trace details'); " +
      "return [calls ? calls.previousSibling.textContent : '', calls ? calls.open : null, " +
      "calls ? calls.textContent : '']; })()");
    const note = /\n# a new game is started \(:init, [0-9]+ lines of calls not shown; \?init=0 starts without one\)\n$/;
    require_(note.test(folded[0]) && !folded[0].includes("InitProc") && folded[1] === false &&
      folded[2].includes("CreateWallOrTube("),
      "the page's :init is not folded into one line with its calls on request: " + JSON.stringify(folded));
    await page.type("load tour");
    await page.type(":show state");
    const loaded = (await page.trace()).split("\nload tour\n").pop();
    require_(loaded.includes("\n  grp 0 LP3 ST2\n") && loaded.includes("\n  loc 1 120,80\n"),
      "loading tour.txt again does not rebuild the demo's groups and locations:\n" + loaded);
    // The timeline panel under the map follows the game: a typed spawn, then time passing.
    await page.type("spwn 0");
    await page.type(":advance 250");
    const timeline = await page.evaluate("[...document.querySelectorAll('#timeline svg text')]" +
      ".map(t => t.textContent)");
    require_(timeline.includes("Timeline: game time 0 to 250") && timeline.includes("chat") &&
      timeline.some((label) => /^5 at (40,60|120,80)$/.test(label)),
    "the timeline panel does not show the typed spawn by game time 250:\n" + timeline.join("\n"));

    // A file from disk joins the command files and runs; each one downloads as it is kept.
    const upload = path.join(profile, "upload.txt");
    fs.writeFileSync(upload, "grp 3 LP2\n");
    await page.upload(upload);
    await page.waitFor("[...document.querySelectorAll('#file-list a')].some(a => a.textContent === 'upload.txt')",
      "the uploaded file in the list");
    await page.type("load upload");
    await page.type(":show state");
    require_((await page.trace()).split("\nload upload\n").pop().includes("\n  grp 3 LP2\n"),
      "the uploaded file does not run");
    const downloaded = await page.evaluate("(async () => { const link = [...document.querySelectorAll('#file-list a')]" +
      ".find(a => a.textContent === 'tour.txt'); return link.download + '|' + await (await fetch(link.href)).text(); })()");
    require_(downloaded.startsWith("tour.txt|reset grp 0\ngrp 0 LP3\ngrp 0 ST2\nloc 0 40,60 2\n"),
      "tour.txt does not download as the demo saved it: " + JSON.stringify(downloaded));
    // A list drawn again gives back the addresses of the links it replaces.
    const replaced = await page.evaluate("document.querySelector('#file-list a').href");
    await page.type("file tour");
    await page.type("save loc");
    require_(await page.evaluate("fetch(" + JSON.stringify(replaced) + ").then(() => true, () => false)")
      === false, "a download link's bytes are still held after the list was drawn again");

    await downloadedScenario(page, origin, profile);
    await sharedAddress(page);
    await timeSlider(page, origin, profile);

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
  });
}

// The game so far, downloaded as a scenario with the kept command files it may load, replays
// natively with the trace the page showed (the native run adds its :file lines and the unload).
async function downloadedScenario(page, origin, profile) {
  await page.goTo(origin + "?explain=0");
  for (const line of ["load tour", "grp 1 AT2", "time 1 300 1 R", "spwn 1", ":advance 700",
    ":show timeline"]) {
    await page.type(line);
  }
  const shown = await page.hostTrace();
  const scenario = await page.evaluate("(async () => { const link = " +
    "document.getElementById('download-scenario'); link.click(); " +
    "return await (await fetch(link.href)).text(); })()");
  const file = path.join(profile, "downloaded.kscn");
  fs.writeFileSync(file, scenario, "latin1");
  const game = fs.mkdtempSync(path.join(profile, "replay-"));
  const replayed = execFileSync(nativeSim, ["--script", file, "--dir", game], { encoding: "latin1" })
    .split("\n").filter((line) => !line.startsWith(":file ")).join("\n");
  require_(replayed === shown + ":unload\n",
    "the downloaded scenario replays with another trace:\n" + scenario + "\n---\n" + replayed +
    "\n---\n" + shown);
}

// The game so far shared as an address: opened in a browser of its own with a new profile, it
// replays to the same trace and says so. A game too long for an address is refused with a word.
async function sharedAddress(page) {
  const shown = await page.trace();
  await page.click("#share");
  await page.waitFor("document.getElementById('share-address').value !== ''", "the address");
  const address = await page.evaluate("document.getElementById('share-address').value");
  const elsewhere = fs.mkdtempSync(path.join(require("os").tmpdir(), "playground-shared-"));
  try {
    await inBrowser(elsewhere, async (other) => {
      await other.goTo(address);
      await other.waitFor("document.getElementById('status').textContent.includes('replayed')",
        "the shared game replayed");
      const status = await other.evaluate("document.getElementById('status').textContent");
      const replayed = await other.trace();
      require_(replayed === shown && status === "ready: sandbox_plymouth, the shared game " +
        "replayed (6 lines) in a folder of its own", "the shared address replays to another trace (" + status + "):\n" +
        replayed + "\n---\n" + shown);
    });
  } finally {
    fs.rmSync(elsewhere, { recursive: true, force: true, maxRetries: 10 });
  }

  // Letters drawn by a fixed generator: they hardly compress.
  let seed = 7;
  const noise = Array.from({ length: 12000 }, () => {
    seed = (seed * 214013 + 2531011) % 4294967296;
    return String.fromCharCode(97 + (seed >>> 16) % 26);
  }).join("");
  await page.type("noop " + noise);
  await page.click("#share");
  await page.waitFor("document.getElementById('status').textContent.startsWith('too long')",
    "the refusal of a long address");
  require_(await page.evaluate("document.getElementById('share-address').value") === "",
    "a game too long to share still gives an address");
}

// The slider moved to a time shows the map that `:show map` draws of a script advanced to it,
// while the game being played stays as it is.
async function timeSlider(page, origin, profile) {
  await page.goTo(origin + "?explain=0");
  const lines = ["grp 0 LP3", "loc 0 40,60", "time 0 100 1 R", ":advance 500", "spwn 0",
    ":advance 300"];
  for (const line of lines) await page.type(line);
  const stateNow = await page.evaluate("document.getElementById('state').textContent");
  await page.evaluate("(s => { s.value = '250'; s.dispatchEvent(new Event('input')); })" +
    "(document.getElementById('time-slider'))");
  await page.waitFor("document.getElementById('slider-time').textContent === 'time 250 of 800'",
    "the slider's replay to time 250");
  const shown = await page.evaluate("shownMap");
  const script = path.join(profile, "to250.kscn");
  fs.writeFileSync(script, [":init", ...lines.slice(0, 3), ":advance 250", ":show map at250.svg"]
    .join("\n") + "\n");
  const game = fs.mkdtempSync(path.join(profile, "slider-"));
  execFileSync(nativeSim, ["--script", script, "--dir", game]);
  const expected = fs.readFileSync(path.join(game, "at250.svg"), "utf8");
  require_(shown === expected, "the map at time 250 differs from :show map at 250:\n" + shown);
  // Looking ahead plays on in the spare engine: the wave entry keeps spawning there.
  await page.evaluate("document.getElementById('look-ahead-ticks').value = '1000'");
  await page.click("#look-ahead-game");
  await page.waitFor("document.getElementById('slider-time').textContent === 'time 1800, 1000 ahead'",
    "the look-ahead");
  require_((await page.evaluate("[...document.querySelectorAll('#timeline svg text')]" +
    ".map(t => t.textContent)")).includes("Timeline: game time 0 to 1800"),
  "the timeline panel does not show the game looked ahead to 1800");
  await page.type(":show time");
  require_((await page.trace()).endsWith(":show time\n  time 800\n") &&
    await page.evaluate("document.getElementById('state').textContent") === stateNow,
  "the slider changed the game being played");
}

main().then(() => process.exit(0), (error) => {
  console.error("playground: " + error.message);
  process.exit(1);
});
