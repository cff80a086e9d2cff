// The page's record of the game in headless Chromium, as a player who designs a siege in the page
// uses it: a command file written in the editor after the game began, loaded, advanced, changed,
// loaded again and advanced. Every preview replays that record, never the kept folder as it is.
//   node game_record_test.js PAGE_FOLDER NATIVE_KESTRANE_SIM
// Checks: the slider's map and state at five times and Look ahead equal the native simulator's of
// the downloaded scenario cut at those times; the downloaded scenario replays natively with the
// page's trace, and so do refused directives, a typed :file, names beyond ASCII and a shared line
// holding line ends; a Share address replays to the same trace in a new profile; a shared game
// never touches the receiver's kept files, even when it saves and writes under their names, and
// after a reload; Stop ends a shared replay; a shared name outside the game folder is refused;
// the page keeps a shared file only when asked, and deletes a kept one.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");
const { inBrowser, onServedPage } = require("./browser_page.js");

const [pageFolder, nativeSim] = process.argv.slice(2);

function require_(condition, message) {
  if (!condition) throw new Error(message);
}

const status = (page) => page.evaluate("document.getElementById('status').textContent");

// The downloaded scenario's bytes, as "Download as scenario" gives them.
async function downloaded(page) {
  const base64 = await page.evaluate("(async () => { const link = " +
    "document.getElementById('download-scenario'); link.click(); const bytes = new Uint8Array(" +
    "await (await fetch(link.href)).arrayBuffer()); let text = ''; " +
    "for (const byte of bytes) text += String.fromCharCode(byte); return btoa(text); })()");
  return Buffer.from(base64, "base64");
}

// The native simulator's run of `scenario` (bytes) in a new game folder: its trace (bytes as
// latin1 text), exit status and folder.
function nativeRun(scenario, where) {
  const folder = fs.mkdtempSync(path.join(where, "native-"));
  const file = path.join(folder, "game.kscn");
  fs.writeFileSync(file, scenario);
  const run = spawnSync(nativeSim, ["--script", file, "--dir", folder], { encoding: "latin1" });
  return { trace: run.stdout, status: run.status, error: run.stderr, folder };
}

// The scenario's lines up to game time `time`, an :advance that passes it cut short, then
// `after`. The siege here never turns time back.
function scenarioUntil(scenario, time, after) {
  const kept = [];
  let now = 0;
  for (const line of scenario.toString("latin1").replace(/\n$/, "").split("\n")) {
    const advance = /^:advance (\d+)$/.exec(line);
    if (advance && now + Number(advance[1]) > time) {
      kept.push(":advance " + (time - now));
      now = time;
      break;
    }
    if (advance) now += Number(advance[1]);
    kept.push(line);
  }
  return Buffer.from([...kept, ...after].join("\n") + "\n", "latin1");
}

// What `:show state` printed last in a trace, as the state panel shows it.
function lastState(trace) {
  return trace.split("\n:show state\n").pop().split("\n").filter((line) => line.startsWith("  "))
    .map((line) => line.slice(2)).join("\n") + "\n";
}

async function saveInEditor(page, name, text) {
  await page.fill("#file-name", name);
  await page.fill("#file-text", text);
  await page.click("#save-file");
  await page.waitFor("document.getElementById('editor-status').textContent.startsWith('Saved')",
    "the file saved");
}

// The second file takes every spawn location away: the time entries of both are refused when
// they fire, time entry 6 only after the game's end.
const firstSiege = "grp 4 LP2 ST1\nloc 4 60,60 3\ntime 4 200 1 R\ngrp 6 LP1\ntime 6 1200 1 R\n";
const secondSiege = "grp 5 AT3\nloc 5 90,40\ntime 5 150 1 R\nevnt 300\nreset loc\n";

async function siegeWorkflow(page, origin, where) {
  await page.goTo(origin + "?explain=0");
  await page.type("grp 0 LP3");
  await page.type(":advance 100");
  await saveInEditor(page, "ridge_siege", firstSiege);
  await page.type("load ridge_siege");
  await page.type(":advance 400");
  // Changed after the first load, loaded again: each load replays as it read the file.
  await page.evaluate("document.getElementById('file-text').focus()");
  await saveInEditor(page, "ridge_siege.txt", secondSiege);
  await page.type("load ridge_siege");
  await page.type(":advance 400");

  const scenario = await downloaded(page);
  const shown = await page.hostTrace();
  const whole = nativeRun(scenario, where);
  const replayed = whole.trace.split("\n").filter((line) => !line.startsWith(":file ")).join("\n");
  require_(whole.status === 0 && replayed === shown + ":unload\n",
    "the downloaded siege replays natively with another trace (" + whole.status + " " +
    whole.error + "):\n" + scenario + "\n---\n" + replayed + "\n---\n" + shown);

  // The slider at five times, and Look ahead: the native game of the download cut there.
  for (const time of [50, 100, 350, 650, 900]) {
    await page.evaluate("(s => { s.value = '" + time + "'; s.dispatchEvent(new Event('input')); })" +
      "(document.getElementById('time-slider'))");
    await page.waitFor("document.getElementById('slider-time').textContent === 'time " + time +
      " of 900'", "the slider at " + time);
    await expectPanels(page, scenarioUntil(scenario, time, []), where, "the slider at " + time);
  }
  await page.evaluate("document.getElementById('look-ahead-ticks').value = '1000'");
  await page.click("#look-ahead-game");
  await page.waitFor("document.getElementById('slider-time').textContent === 'time 1900, 1000 ahead'",
    "the look-ahead");
  await expectPanels(page, scenarioUntil(scenario, 900, [":advance 1000"]), where, "Look ahead");
  // Its findings are those of the native check of the downloaded game looking as far ahead.
  await page.waitFor("document.getElementById('look-ahead-findings').dataset.done !== undefined",
    "the look-ahead's check");
  const findings = await page.evaluate("[...document.querySelectorAll('#look-ahead-findings li')]" +
    ".slice(1).map((item) => item.textContent + '\\n').join('')");
  const name = "sandbox_plymouth_game.kscn";
  const checked = fs.mkdtempSync(path.join(where, "check-"));
  fs.writeFileSync(path.join(checked, name), scenario);
  const check = spawnSync(nativeSim, ["--check", name, "--advance", "1000", "--dir", "."],
    { cwd: checked, encoding: "latin1" });
  require_(check.status === 1 && findings === check.stdout &&
    findings.includes("ridge_siege.txt:5: time 6 1200 1 R: at time 1300"),
  "Look ahead's findings differ from the native check of the game:\n" + findings + "\n---\n" +
    check.stdout);

  // Shared: a new profile replays the same trace from the address alone.
  await page.click("#share");
  await page.waitFor("document.getElementById('share-address').value !== ''", "the address");
  const address = await page.evaluate("document.getElementById('share-address').value");
  const elsewhere = fs.mkdtempSync(path.join(where, "receiver-"));
  await inBrowser(elsewhere, async (other) => {
    await other.goTo(address);
    await other.waitFor("document.getElementById('status').textContent.includes('replayed')",
      "the shared siege replayed");
    require_(await other.hostTrace() === shown && !(await status(other)).includes("differs"),
      "the shared siege replays to another trace (" + await status(other) + "):\n" +
      await other.hostTrace() + "\n---\n" + shown);
  });
  console.log("game record: the siege's slider, look-ahead, download and share replay its game");
}

// The map and state panels equal :show map and :show state of the native `scenario`.
async function expectPanels(page, scenario, where, what) {
  const run = nativeRun(Buffer.concat([scenario, Buffer.from(":show map panel.svg\n:show state\n")]), where);
  const map = fs.readFileSync(path.join(run.folder, "panel.svg"), "utf8");
  require_(await page.evaluate("shownMap") === map, what + ": the map differs from native :show map");
  const state = await page.evaluate("document.getElementById('state').textContent");
  require_(state === lastState(run.trace), what + ": the state differs from native :show state:\n" +
    state + "\n---\n" + lastState(run.trace));
}

// Lines a scenario cannot take as they are: each replays natively as the page played it.
async function awkwardLines(page, origin, where) {
  await page.goTo(origin + "?explain=0");
  for (const line of [":advnce 500", ":file fl_file/x.txt", "grp 0 LP3", ":save Zoë",
    "noop café ’x’"]) {
    await page.type(line);
  }
  // A line holding line ends, as a crafted address carries it: one noop on the page.
  await page.evaluate("runLine('noop a\\n:file fl_file/wave_drill.txt\\nkill\\n:end')");
  await page.type(":advance 50");
  const calls = (trace) => trace.split("\n").filter((line) => line.startsWith("  ")).join("\n");
  const shown = Buffer.from(await page.hostTrace(), "utf8").toString("latin1");
  const run = nativeRun(await downloaded(page), where);
  require_(run.status === 0 && calls(run.trace) === calls(shown),
    "the awkward lines replay natively otherwise (" + run.status + " " + run.error + "):\n" +
    calls(run.trace) + "\n---\n" + calls(shown));
  require_(fs.existsSync(path.join(run.folder, "Zoë.ksave")) &&
    !fs.existsSync(path.join(run.folder, "fl_file", "wave_drill.txt")) &&
    !fs.existsSync(path.join(run.folder, "fl_file", "x.txt")),
  "the download saved under another name or wrote a file the page did not");
  console.log("game record: refused and awkward lines replay natively as the page played them");
}

// Every kept file of the page's own folders, by path, as base64.
function keptFiles(page) {
  return page.evaluate(`(() => {
    const files = {};
    const walk = (folder) => {
      for (const name of engine.FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const at = folder + '/' + name;
        if (engine.FS.isDir(engine.FS.stat(at).mode)) walk(at);
        else files[at] = btoa(String.fromCharCode(...engine.FS.readFile(at)));
      }
    };
    walk(commandFolder);
    walk(keptGames);
    return JSON.stringify(files);
  })()`);
}

// The paths whose files differ between two readings of keptFiles.
function changedFiles(before, after) {
  const [was, is] = [JSON.parse(before), JSON.parse(after)];
  return Object.keys({ ...was, ...is }).filter((file) => was[file] !== is[file]).join(", ");
}

// The address of a shared game of these entries, made as the page makes its own.
function sharedAddress(page, origin, entries) {
  return page.evaluate("(async () => '" + origin + "?explain=0' + shareMark + await squeezed(" +
    JSON.stringify(JSON.stringify({ build: "sandbox_plymouth", started: true, entries })) + "))()");
}

async function sharedGames(page, origin) {
  await page.answerDialogs(true);
  await page.goTo(origin + "?explain=0");
  await saveInEditor(page, "mine", "grp 0 LP1\n");
  await page.type(":save g1");
  const kept = await keptFiles(page);
  const address = await sharedAddress(page, origin, [
    { path: "fl_file/mine.txt", text: "grp 1 AT2\n" }, { line: "file mine" },
    { line: "grp 2 LP1" }, { line: "save grp" }, { line: ":advance 700" }, { line: ":save g1" }]);
  for (const visit of ["opened", "reloaded"]) {
    if (visit === "opened") await page.send("Page.navigate", { url: address });
    else await page.send("Page.reload");
    await page.waitFor("document.getElementById('status').textContent.includes('replayed')",
      "the shared game " + visit);
    const changed = changedFiles(kept, await keptFiles(page));
    require_(changed === "", "the shared game " + visit + " changed kept files: " + changed);
    require_((await page.hostTrace()).includes("save grp\n"), "the shared game did not play");
  }
  const sharedMine = await page.evaluate("bytesToText(engine.FS.readFile(sharedFolder + '/fl_file/mine.txt'))");
  require_(sharedMine.startsWith("grp 1 AT2\n") && sharedMine.includes("grp 2 LP1"),
    "the shared game's mine.txt is not its own: " + JSON.stringify(sharedMine));

  // Kept only when asked: the shared mine.txt replaces the kept one after a yes.
  await page.evaluate("[...document.querySelectorAll('#shared-file-list li')].find(li => " +
    "li.querySelector('a').textContent === 'mine.txt').querySelector('button').click()");
  await page.waitFor("bytesToText(engine.FS.readFile(commandFolder + '/mine.txt')) === " +
    JSON.stringify(sharedMine), "the shared mine.txt kept");

  // A name outside the game folder: the address is refused, nothing kept changes.
  const before = await keptFiles(page);
  await page.send("Page.navigate", { url: await sharedAddress(page, origin,
    [{ path: "../../kept-games/g1.ksave", text: "x" }, { line: "version" }]) });
  await page.waitFor("document.getElementById('status').textContent.includes('is no file name')",
    "the refusal of a shared name outside the game folder");
  require_(
    changedFiles(before, await keptFiles(page)) === "", "a shared name outside the game folder was taken: " +
    await status(page));

  // Stop ends the whole shared replay, not one line of it.
  await page.send("Page.navigate", { url: await sharedAddress(page, origin,
    [{ line: ":advance 2147483647" }, { line: ":advance 2147483647" }, { line: "version" }]) });
  await page.waitFor("document.getElementById('status').textContent.startsWith('running')",
    "the long shared replay running");
  await page.click("#stop");
  await page.waitFor("document.getElementById('status').textContent.includes('stopped after 1 of 3')",
    "the shared replay stopped");

  // A kept file deleted from the list stays deleted.
  await page.goTo(origin + "?explain=0");
  await page.evaluate("[...document.querySelectorAll('#file-list li')].find(li => " +
    "li.querySelector('a').textContent === 'mine.txt').querySelectorAll('button')[1].click()");
  await page.waitFor("!engine.FS.analyzePath(commandFolder + '/mine.txt').exists", "mine.txt deleted");
  await page.goTo(origin + "?explain=0");
  require_(!(await page.files()).includes("mine.txt"), "a deleted kept file is back after a reload");
  console.log("game record: shared games keep to their own folder; Stop, keep and delete work");
}

async function main() {
  const where = fs.mkdtempSync(path.join(os.tmpdir(), "game-record-"));
  try {
    await onServedPage(pageFolder, async (page, origin) => {
      await siegeWorkflow(page, origin, where);
      await awkwardLines(page, origin, where);
      await sharedGames(page, origin);
    });
  } finally {
    fs.rmSync(where, { recursive: true, force: true, maxRetries: 10 });
  }
}

main().then(() => process.exit(0), (error) => {
  console.error("game record: " + error.message);
  process.exit(1);
});
