// The playground page: the simulator and one deliverable as WebAssembly (NAME.js and NAME.wasm
// beside this page), a console line, the trace, and the command files kept in this browser
// (IndexedDB). Everything runs here; the page needs no server beyond its static files.
"use strict";

const gameFolder = "/game";
const commandFolder = gameFolder + "/fl_file";
// The saved games that `:save` writes into the game folder (NAME.ksave), copied here to be kept
// in IndexedDB beside the command files.
const keptGames = "/kept-games";
const params = new URLSearchParams(location.search);
// "?explain=0" shows the trace as a script run shows it, without the "# ..." lines; "?init=0"
// starts without a game, for a `:init` of one's own (as the console's --no-init).
const explain = params.get("explain") === "0" ? 0 : 1;
const startGame = params.get("init") === "0" ? 0 : 1;

const traceView = document.getElementById("trace");
const lineInput = document.getElementById("line");
const buildChoice = document.getElementById("build");
const statusView = document.getElementById("status");
const fileList = document.getElementById("file-list");

let engine = null;
// The folder the game plays in: the player's own, or a shared game's (share_link.js).
let playFolder = gameFolder;
const history = [];
let historyPlace = 0;

// What the engine prints is gathered and drawn at the end of each line, and during a long one
// between its slices: a long trace drawn line by line would lay the page out again for every one
// of them. The page holds only the last `traceLinesKept` lines; the earlier ones are counted
// in a line above them (the game's record keeps every line for Download and Share).
const traceLinesKept = 3000;
const linesInPart = 300;
let pending = [];
let pendingLines = 0;
let drawnParts = [];  // { node, lines } of each part drawn, oldest first
let drawnLines = 0;
let earlierLines = 0;
let earlierNote = null;

function show(text, className = "") {
  if (heard !== null && heard.length < heardLinesKept) heard.push(text);
  const lines = countLines(text) + 1;
  const last = pending[pending.length - 1];
  if (last && last.className === className && last.lines < linesInPart) {
    last.text += text + "\n";
    last.lines += lines;
  } else {
    pending.push({ text: text + "\n", className, lines });
  }
  pendingLines += lines;
  // Lines that would be dropped at once are not kept waiting.
  while (pendingLines - pending[0].lines >= traceLinesKept) {
    earlierLines += pending[0].lines;
    pendingLines -= pending.shift().lines;
  }
}

// What a line did, said once to a screen reader in a region of its own (#said): the trace itself
// is not announced, as a line may make hundreds of calls. `heard` gathers what the engine prints
// while a typed line runs (its first lines: what is said is short).
const saidView = document.getElementById("said");
const heardLinesKept = 200;
const longestSaying = 300;
let heard = null;

function say(text) {
  // Emptied first, so that the same words said again are announced again.
  saidView.textContent = "";
  setTimeout(() => { saidView.textContent = text; }, 100);
}

// The line's messages, its "# ..." explanations and hints and its errors, shortened.
function sayWhatLineDid() {
  const told = [];
  let printed = 0;
  for (const text of heard || []) {
    for (const line of text.split("\n")) {
      if (line !== "") printed++;
      const message = /^\s*\S+::AddMessage\([^"]*"((?:[^"\\]|\\.)*)"/.exec(line);
      if (message) told.push(message[1]);
      else if (/^\s*#/.test(line)) told.push(line.trim().replace(/^#\s*/, ""));
      else if (line.startsWith("error:")) told.push(line);
    }
  }
  heard = null;
  // Beyond its echo, a line without such words printed what it shows (:help, :show ...).
  const saying = told.length > 0 ? told.join(". ")
    : printed > 1 ? "done: what it shows is in the trace" : "done";
  say(saying.length > longestSaying ? saying.slice(0, longestSaying - 1) + "…" : saying);
}

function countLines(text) {
  let lines = 0;
  for (let at = text.indexOf("\n"); at >= 0; at = text.indexOf("\n", at + 1)) lines++;
  return lines;
}

function drawTrace() {
  if (pending.length === 0) return;
  // A new game emptied the trace.
  if (drawnParts.length > 0 && !drawnParts[drawnParts.length - 1].node.isConnected) {
    drawnParts = [];
    drawnLines = 0;
    earlierLines = 0;
  }
  const part = document.createDocumentFragment();
  for (const { text, className, lines } of pending) {
    const span = document.createElement("span");
    if (className) span.className = className;
    span.textContent = text;
    part.appendChild(span);
    drawnParts.push({ node: span, lines });
    drawnLines += lines;
  }
  pending = [];
  pendingLines = 0;
  traceView.appendChild(part);
  while (drawnParts.length > 1 && drawnLines > traceLinesKept) {
    const { node, lines } = drawnParts.shift();
    node.remove();
    drawnLines -= lines;
    earlierLines += lines;
  }
  if (earlierLines > 0) {
    if (earlierNote === null || !earlierNote.isConnected) {
      earlierNote = document.createElement("span");
      earlierNote.className = "earlier-lines";
    }
    earlierNote.textContent = "… " + earlierLines + " earlier lines of the trace (Download as " +
      "scenario replays the whole game)\n";
    traceView.prepend(earlierNote);
  }
  traceView.scrollTop = traceView.scrollHeight;
}

// The calls of the page's own :init, folded under its comment line as the native console folds
// them: a player's first answer is not a page of walls and units below, and one click shows them.
function showInitCalls(calls) {
  if (!calls) return;
  const folded = document.createElement("details");
  const summary = document.createElement("summary");
  summary.textContent = "show the calls of :init";
  folded.append(summary, calls);
  traceView.appendChild(folded);
}

// The state, the map (as :show map draws it) and the timeline (as :show timeline FILE.svg) after
// every line, each put into the page only when it changed: most lines leave the map as it was,
// and a new picture costs a layout. The map is drawn only while its panel is shown and its stamp
// (kestraneMapStamp) says it may have changed: a long game's map is large.
let shownState = null;
let shownMap = null;
let shownMapStamp = null;
let shownTimeline = null;

function showState() {
  const state = engine.ccall("kestraneState", "string", [], []).replace(/^ {2}/gm, "");
  if (state !== shownState) document.getElementById("state").textContent = shownState = state;
  mark("state");
  showMap();
  mark("map");
  const timeline = engine.ccall("kestraneTimeline", "string", [], []);
  if (timeline !== shownTimeline) {
    document.getElementById("timeline").innerHTML = shownTimeline = timeline;
  }
  mark("timeline");
}

// The game's map, drawn when the page is shown; a map left undrawn behind a hidden tab is
// drawn when the tab comes back.
let mapBehind = false;

function showMap() {
  const mapView = document.getElementById("map");
  mapBehind = document.hidden || mapView.offsetParent === null;
  if (mapBehind) return;
  const stamp = engine.ccall("kestraneMapStamp", "string", [], []);
  if (stamp !== "" && stamp === shownMapStamp) return;
  const map = engine.ccall("kestraneMap", "string", [], []);
  if (map !== shownMap) mapView.innerHTML = shownMap = map;
  shownMapStamp = stamp;
}

document.addEventListener("visibilitychange", () => {
  if (mapBehind && engine !== null && !lineRunning) showMap();
});

// The steps of opening the page and of a line, for the timing (bench/playground_timing.js).
function mark(step) {
  performance.mark("playground-" + step);
}

function setStatus(text) {
  statusView.textContent = text;
}

function loadScript(build) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = build + ".js";
    script.onload = resolve;
    script.onerror = () => reject(new Error("cannot load " + script.src));
    document.head.appendChild(script);
  });
}

// Each deliverable's wasm, compiled as it streams in while the engine's script still loads, and
// kept for the next new game of that deliverable.
const compiledEngines = new Map();

function compileEngine(build) {
  if (!compiledEngines.has(build)) {
    const compiling = WebAssembly.compileStreaming(fetch(build + ".wasm"));
    compiling.catch(() => compiledEngines.delete(build));
    compiledEngines.set(build, compiling);
  }
  return compiledEngines.get(build);
}

// The engine's start with the wasm compiled above, instantiated with its script's imports.
function instantiateEngine(compiling) {
  return (imports, receive) => {
    compiling.then((module) => WebAssembly.instantiate(module, imports)
      .then((instance) => receive(instance, module)))
      .catch((error) => setStatus("error: the engine cannot start: " + error.message));
    return {};
  };
}

// An engine beside the game's (for a check, for the warm-up): the same compiled wasm, what it
// prints gathered in `printed`.
function sideEngine(build, printed) {
  return window["kestrane_" + build]({
    print: (text) => printed.push(text),
    printErr: (text) => printed.push(text),
    instantiateWasm: instantiateEngine(compileEngine(build)),
  });
}

// The browser compiles the engine's functions only when they are first called, which made the
// first typed line slow: once the page is ready, a throwaway engine of the same compiled wasm
// checks a short scenario of typical lines, and the person's first line runs on compiled code.
const warmUpScenario = "/warm-up.kscn";
const warmUpLines = [":init", "grp 0 LP3 ST2", "grp 1 AT2", "loc 0 40,60 2", "loc 1 120,80",
  "spwn 01", "time 0 500 1 R", "meteor 0", ":advance 2000", ":show state"];

async function warmUp(build) {
  const warm = await sideEngine(build, []);
  warm.FS.writeFile(warmUpScenario, warmUpLines.join("\n") + "\n");
  warm.ccall("kestraneCheck", "string", ["string", "number", "number", "number"],
    [warmUpScenario, 0, 0, 0]);
  mark("warm");
}

// One reading or writing of IndexedDB at a time, in the order asked (kept_store.js): one started
// while another runs could write an older state of a file over a newer one. `populate` reads the
// store into the folders; otherwise what this tab changed is written.
let syncing = Promise.resolve();

function sync(populate) {
  syncing = syncing.then(populate ? readKept : writeChanges).catch((error) => {
    show("error: the command files and saved games cannot be kept: " + error, "error");
    drawTrace();
  });
  return syncing;
}

// The game folder with its command files from IndexedDB; the ready ones are put in once, when the
// player's own game first opens (a shared game adds nothing to the player's files).
async function prepareFolder(shared) {
  const FS = engine.FS;
  FS.mkdir(gameFolder);
  FS.mkdir(commandFolder);
  FS.mount(FS.filesystems.IDBFS, {}, commandFolder);
  FS.mkdir(keptGames);
  FS.mount(FS.filesystems.IDBFS, {}, keptGames);
  await sync(true);
  copySavedGames(keptGames, gameFolder);
  mark("folder");
  if (!shared && !FS.analyzePath(commandFolder + "/.ready").exists) {
    for (const name of FS.readdir("/ready")) {
      if (name.startsWith(".") || FS.analyzePath(commandFolder + "/" + name).exists) continue;
      FS.writeFile(commandFolder + "/" + name, FS.readFile("/ready/" + name));
    }
    FS.writeFile(commandFolder + "/.ready", "");
    // Kept while the game starts: the page reads them from memory.
    sync(false);
  }
  mark("ready-files");
  playFolder = shared ? sharedFolder : gameFolder;
  FS.mkdirTree(playFolder + "/fl_file");
  FS.chdir(playFolder);
}

// The files under the folder `from` of the engine file system `source` that `wanted` takes by
// name, copied to the same places under `to` of `target` where they differ there; the folder
// `skipped` is left out. Gives the number of files written.
function copyFiles(source, from, target, to, wanted = () => true, skipped = "") {
  let written = 0;
  for (const name of source.readdir(from)) {
    const path = from + "/" + name;
    const mode = source.stat(path).mode;
    if (source.isDir(mode) && name !== "." && name !== ".." && path !== skipped) {
      written += copyFiles(source, path, target, to + "/" + name, wanted, skipped);
    } else if (source.isFile(mode) && wanted(name)) {
      const data = source.readFile(path);
      const copy = to + "/" + name;
      const there = target.analyzePath(copy).exists ? target.readFile(copy) : null;
      const same = there !== null && there.length === data.length &&
        there.every((byte, at) => byte === data[at]);
      if (same) continue;
      target.mkdirTree(to);
      target.writeFile(copy, data);
      written += 1;
    }
  }
  return written;
}

// The saved games (*.ksave) under `from`, outside the command folder, copied under `to`; gives
// how many were new or changed.
function copySavedGames(from, to) {
  return copyFiles(engine.FS, from, engine.FS, to, (name) => name.endsWith(".ksave"), commandFolder);
}

// What the command-file folder holds, by name, size and time of change (as IndexedDB keeps it):
// a line that leaves it alone needs no writing back and no new list.
function folderStamp() {
  const FS = engine.FS;
  return FS.readdir(commandFolder).map((name) => {
    const { size, mtime } = FS.stat(commandFolder + "/" + name);
    return name + " " + size + " " + mtime.getTime();
  }).join("\n");
}

// The files of `folder` in the list `list`, each a download link with the buttons `actions`
// makes for it.
function listFolder(list, folder, actions) {
  // Each download link holds its file's bytes until its address is given back.
  for (const link of list.querySelectorAll("a")) URL.revokeObjectURL(link.href);
  list.replaceChildren();
  for (const name of engine.FS.readdir(folder).sort()) {
    if (name.startsWith(".") || !engine.FS.isFile(engine.FS.stat(folder + "/" + name).mode)) continue;
    const item = document.createElement("li");
    const link = document.createElement("a");
    link.textContent = name;
    link.download = name;
    link.href = URL.createObjectURL(new Blob([engine.FS.readFile(folder + "/" + name)]));
    item.append(link);
    for (const [label, act] of actions(name)) {
      const button = document.createElement("button");
      button.textContent = label;
      button.setAttribute("aria-label", label + " " + name);
      button.addEventListener("click", act);
      item.append(button);
    }
    list.appendChild(item);
  }
}

const sharedFiles = document.getElementById("shared-files");

function listFiles() {
  listFolder(fileList, commandFolder, (name) => [["edit", () => openInEditor(name)],
    ["delete", () => deleteKeptFile(name)]]);
  const shared = playFolder === sharedFolder;
  sharedFiles.hidden = !shared;
  if (shared) {
    listFolder(document.getElementById("shared-file-list"), sharedFolder + "/fl_file",
      (name) => [["keep", () => keepSharedFile(name)]]);
  }
}

// The pictures that `:show map FILE` and `:show timeline FILE` drew in the game's folder, each to
// open in a tab of its own or to download; listed again only when one changed.
const pictureTypes = { svg: "image/svg+xml", png: "image/png" };
const pictureList = document.getElementById("picture-list");
let shownPictures = "";

function pictureFiles(folder, found = []) {
  const FS = engine.FS;
  for (const name of FS.readdir(folder)) {
    const path = folder + "/" + name;
    if (name.startsWith(".") || path === playFolder + "/fl_file") continue;
    const { mode, size, mtime } = FS.stat(path);
    const type = pictureTypes[name.slice(name.lastIndexOf(".") + 1).toLowerCase()];
    if (FS.isDir(mode)) pictureFiles(path, found);
    else if (type) found.push({ path, type, stamp: path + " " + size + " " + mtime.getTime() });
  }
  return found;
}

function listPictures() {
  const pictures = pictureFiles(playFolder);
  const stamps = pictures.map((picture) => picture.stamp).join("\n");
  if (stamps === shownPictures) return;
  shownPictures = stamps;
  for (const link of pictureList.querySelectorAll("a")) URL.revokeObjectURL(link.href);
  pictureList.replaceChildren();
  for (const { path, type } of pictures) {
    const name = path.slice(playFolder.length + 1);
    const address = URL.createObjectURL(new Blob([engine.FS.readFile(path)], { type }));
    const open = Object.assign(document.createElement("a"),
      { href: address, target: "_blank", rel: "noopener", textContent: name });
    const download = Object.assign(document.createElement("a"),
      { href: address, download: name.slice(name.lastIndexOf("/") + 1), textContent: "download" });
    download.setAttribute("aria-label", "download " + name);
    const item = document.createElement("li");
    item.append(open, download);
    pictureList.appendChild(item);
  }
  document.getElementById("pictures").hidden = pictures.length === 0;
}

async function deleteKeptFile(name) {
  if (!confirm("Delete the kept " + name + "? It is gone from every tab of this page.")) return;
  engine.FS.unlink(commandFolder + "/" + name);
  await sync(false);
  listFiles();
}

// A file of the shared game kept among the player's command files, under its own name; a kept
// file of that name is replaced only when the player agrees.
async function keepSharedFile(name) {
  const FS = engine.FS;
  const bytes = FS.readFile(sharedFolder + "/fl_file/" + name);
  const path = commandFolder + "/" + name;
  if (FS.analyzePath(path).exists) {
    if (sameBytes(FS.readFile(path), bytes)) return;
    if (!confirm("Replace the kept " + name + " with the shared game's?")) return;
  }
  FS.writeFile(path, bytes);
  await sync(false);
  listFiles();
}

// A new game: the player's own, or with `shared` ({ started }) a shared game's in its own folder.
async function newGame(shared = null) {
  // A shared game replaying goes no further: its lines are not this game's.
  sharedReplay = null;
  if (shared === null) forgetSharedAddress();
  lineInput.disabled = true;
  setStatus("loading…");
  traceView.replaceChildren();
  const build = buildChoice.value;
  const compiling = compileEngine(build);
  if (typeof window["kestrane_" + build] !== "function") await loadScript(build);
  mark("engine-script");
  engine = await window["kestrane_" + build]({
    print: (text) => show(text),
    printErr: (text) => show(text, "error"),
    instantiateWasm: instantiateEngine(compiling),
  });
  mark("engine");
  watchFiles(engine.FS, () => playFolder);
  await prepareFolder(shared !== null);
  const started = shared ? shared.started : startGame === 1;
  beginRecord(build, 1, explain, started);
  startEngineGame(engine, 1, explain, started, false);
  mark("new-game");
  drawTrace();
  showInitCalls(engine.ccall("kestraneInitCalls", "string", [], []));
  mark("trace");
  showState();
  followGame();
  listFiles();
  shownPictures = null;
  listPictures();
  setStatus("ready: " + build);
  lineInput.disabled = false;
  lineInput.focus();
  // For the timing (bench/playground_timing.js): ready to type, from the navigation.
  performance.mark("playground-ready");
  setTimeout(() => warmUp(build).catch((error) =>
    console.warn("the engine was not warmed up: " + error.message)));
}

// A long line (an :advance) runs in slices: between two of them the page draws the trace so far
// and takes the Stop button and Ctrl-C, which end the line with the game kept as far as it got.
const stopButton = document.getElementById("stop");
let lineRunning = false;
let stopAsked = false;

function nextSlice() {
  return new Promise((resolve) => setTimeout(resolve));
}

// A line run on `someEngine` in slices, between which the page draws and takes its clicks:
// `onSlice` runs before each wait, and `next()` after it says whether to go on ("go"), to end the
// line where it got as Ctrl-C does ("stop"), or to leave it ("leave": something newer took over).
// Answers "done", "stopped" or "left".
async function runInSlices(someEngine, line, onSlice, next) {
  let paused = someEngine.ccall("kestraneLine", "number", ["string"], [lineForEngine(someEngine, line)]);
  let stopped = false;
  while (paused) {
    onSlice();
    await nextSlice();
    const asked = next();
    if (asked === "leave") return "left";
    stopped = asked === "stop";
    paused = someEngine.ccall("kestraneResume", "number", ["number"], [stopped ? 1 : 0]);
  }
  return stopped ? "stopped" : "done";
}

// A line longer than the engine runs is handed over cut to one character beyond: the engine
// refuses it as too long, as natively, and the copy (on the engine's stack) stays small. A
// character is at least one byte, so the cut line is still too long.
function lineForEngine(someEngine, line) {
  const longest = someEngine.ccall("kestraneLongestLine", "number", [], []);
  return line.length > longest ? line.slice(0, longest + 1) : line;
}

async function runSlices(line) {
  // A new game started meanwhile has an engine of its own: the line ends with its game.
  const running = engine;
  const timeBefore = gameTime(running);
  const ended = await runInSlices(running, line, () => {
    if (running !== engine) return;
    drawTrace();
    setStatus("running… time " + gameTime(running));
  }, () => (running !== engine ? "leave" : stopAsked ? "stop" : "go"));
  // The game's record replays the ticks that ran.
  return ended === "stopped" ? ":advance " + (gameTime(running) - timeBefore) : line;
}

function stopLine() {
  if (lineRunning || lookingAhead > 0) stopAsked = true;
  stopSharedReplay();
  endLookAheadCheck();
}

async function runLine(line) {
  const entered = performance.now();
  mark("line-entered");
  dropReplay();
  setStatus("running…");
  history.push(line);
  historyPlace = history.length;
  const running = engine;
  const record = { typed: line, sent: lineAsSent(line), time: gameTime(engine) };
  beginRecordedLine();
  const filesBefore = folderStamp();
  lineRunning = true;
  stopAsked = false;
  stopButton.disabled = false;
  heard = [];
  let failed = null;
  try {
    record.sent = await runSlices(record.sent);
    Object.assign(record, { end: gameTime(running), check: engineCheck(running),
      refused: running.ccall("kestraneLineFailed", "number", [], []) === 1 });
    endRecordedLine(running.FS, playFolder, record);
    mark("line-module");
    drawTrace();
    mark("line-trace");
    showState();
    followGame();
  } catch (error) {
    failed = error;
    drawTrace();
    // A line that broke the engine is kept out of the replays, which it would break again.
    endRecordedLine(running.FS, playFolder, { ...record, end: record.time,
      refused: error.name !== "ExitStatus", check: null });
  } finally {
    lineRunning = false;
    stopButton.disabled = sharedReplay === null;
  }
  // What the line wrote is kept even when the engine failed: its files live outside it.
  const gamesKept = copySavedGames(gameFolder, keptGames);
  if (gamesKept > 0 || folderStamp() !== filesBefore) {
    await sync(false);
    listFiles();
  }
  if (failed !== null) {
    const ended = failed.name === "ExitStatus";
    gameEnded(ended ? "the module ended the process (exit status " + failed.status + ")"
      : "the engine failed (" + failed.message + ")", !ended);
    return;
  }
  listPictures();
  mark("line-files");
  sayWhatLineDid();
  setStatus("ready: " + buildChoice.value);
  // For the timing: from Enter to the frame drawn with the line's trace, state and map.
  requestAnimationFrame(() => setTimeout(() =>
    performance.measure("playground-line", { start: entered })));
}

// Only a new game goes on after the module ended the process (a refused saved game) or the engine
// failed: the page says so and offers New game, which starts with the kept files. A failure is
// told in the trace too; an end by the module leaves the trace as natively, ending at the abort.
function gameEnded(why, failed) {
  heard = null;
  lineInput.disabled = true;
  const told = why + ": this game cannot go on. New game starts another, with your command " +
    "files and saved games as they are kept.";
  if (failed) {
    show("error: " + told, "error");
    drawTrace();
  }
  setStatus("error: " + why + ": start a new game");
  say(told);
  document.getElementById("new-game").focus();
}

// Completion of the word before the cursor: true when it changed the line or listed what may
// follow; false (nothing done) on a blank line, a line too long for the engine, or a word that
// nothing extends, where Tab moves the focus as everywhere.
function complete() {
  const text = lineInput.value.slice(0, lineInput.selectionStart);
  if (text.trim() === "" || text.length > engine.ccall("kestraneLongestLine", "number", [], [])) {
    return false;
  }
  const wordStart = Math.max(text.lastIndexOf(" "), text.lastIndexOf(",")) + 1;
  const before = text.slice(0, wordStart);
  const word = text.slice(wordStart);
  const found = engine.ccall("kestraneCompletions", "string", ["string", "string"], [before, word])
    .split("\n").filter((completion) => completion !== "");
  // A single completion carries the blank that goes after it, if any.
  if (found.length === 1) {
    if (found[0] === word) return false;
    lineInput.value = before + found[0] + lineInput.value.slice(text.length);
    return true;
  }
  if (found.length === 0) return false;
  show(found.join("  "));
  drawTrace();
  return true;
}

document.getElementById("line-form").addEventListener("submit", (event) => {
  event.preventDefault();
  // One line at a time: the next one waits in the field until the running one ends.
  if (lineRunning) return;
  const line = lineInput.value;
  lineInput.value = "";
  runLine(line);
});

stopButton.addEventListener("click", stopLine);

lineInput.addEventListener("keydown", (event) => {
  // Ctrl-C stops a running line (or look-ahead), as at the console; otherwise it copies as usual.
  if ((lineRunning || lookingAhead > 0) && event.ctrlKey && event.key === "c") {
    event.preventDefault();
    stopLine();
  } else if (event.key === "Tab" && !event.shiftKey && !lineInput.disabled) {
    if (complete()) event.preventDefault();
  } else if (event.key === "Escape") {
    // Leaves the line for the trace above it, which the arrow keys then scroll.
    event.preventDefault();
    traceView.focus();
  } else if (event.key === "ArrowUp" && historyPlace > 0) {
    event.preventDefault();
    lineInput.value = history[--historyPlace];
  } else if (event.key === "ArrowDown" && historyPlace < history.length) {
    event.preventDefault();
    historyPlace++;
    lineInput.value = historyPlace < history.length ? history[historyPlace] : "";
  }
});

// Files from disk join the command files under their own names; a kept file of the same name is
// replaced only when the person agrees.
document.getElementById("upload").addEventListener("change", async (event) => {
  for (const file of event.target.files) {
    const path = commandFolder + "/" + file.name;
    if (engine.FS.analyzePath(path).exists &&
        !confirm("Replace the kept " + file.name + " with the file from disk?")) continue;
    engine.FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
  }
  await sync(false);
  listFiles();
  event.target.value = "";
});

document.getElementById("new-game").addEventListener("click", () => newGame());
buildChoice.addEventListener("change", () => newGame());
// Once the page is ready, its service worker keeps what the page needs, so that it opens and plays
// again without the network. Browsers offer service workers to secure pages only (https, or
// 127.0.0.1 and localhost); elsewhere the page works as before, online.
function keepForOffline() {
  if (!("serviceWorker" in navigator)) return;
  navigator.serviceWorker.register("service-worker.js")
    .catch((error) => console.warn("the page cannot be kept for offline use: " + error.message));
}

openPage().catch((error) => setStatus("error: " + error.message)).finally(keepForOffline);
