// The record of the game the page plays: the deliverable, the seed, the settings, each typed line
// as typed and as the engine got it, and each file of the game folder as it was when a line first
// opened it (an entry at its place, before the line). The time slider, Look ahead, Share and
// Download replay this record, never the kept folder as it is now: a file the player changed
// after a line read it replays as that line read it.
"use strict";

// An entry is { kind: "file", path, bytes } (a file of the game folder as it must be before the
// lines after it: `path` relative to the game folder, `bytes` null for a file that is not there)
// or { kind: "line", typed, sent, time, end, refused, check } (`sent`: the text that replays it;
// `time` and `end`: the game time when it began and after it; `refused`: a directive the page
// refused, which changed nothing; `check`: the game time and a digest of the console state after
// it, to tell where a replay parts from the game).
const gameRecord = { build: "", seed: 1, explain: 1, started: false, entries: [] };

// What the record's replays hold in each file of the game folder that a line has opened, by path
// relative to the folder: a file a later line opens is compared with it, and only a difference
// becomes an entry.
let recordedFiles = new Map();
// While a line runs: the paths it opened, renamed or deleted, and the entries found before it.
let lineFiles = null;
let lineFileEntries = [];
let watchingFiles = true;

function beginRecord(build, seed, explainLines, started) {
  Object.assign(gameRecord, { build, seed, explain: explainLines, started, entries: [] });
  recordedFiles = new Map();
}

// The path of `path` (absolute, or relative to the engine's folder) relative to `folder`, or null
// outside it.
function pathInFolder(FS, path, folder) {
  const parts = [];
  for (const part of (path.startsWith("/") ? path : FS.cwd() + "/" + path).split("/")) {
    if (part === "..") parts.pop();
    else if (part !== "" && part !== ".") parts.push(part);
  }
  const full = "/" + parts.join("/");
  return full.startsWith(folder + "/") ? full.slice(folder.length + 1) : null;
}

function bytesOf(FS, path) {
  watchingFiles = false;
  try {
    const node = FS.analyzePath(path);
    return node.exists && FS.isFile(node.object.mode) ? FS.readFile(path) : null;
  } finally {
    watchingFiles = true;
  }
}

function sameBytes(a, b) {
  if (a === null || b === null) return a === b;
  return a.length === b.length && a.every((byte, at) => byte === b[at]);
}

// The engine's file calls seen while a line runs in the folder `playedFolder()`: the first time a line opens a file, the file as
// it is then is compared with the record's and becomes an entry when it differs. Renames and
// deletions are only noted: what they leave is the line's own doing.
function watchFiles(FS, playedFolder) {
  const note = (path, compare) => {
    if (lineFiles === null || !watchingFiles || typeof path !== "string") return;
    const folder = playedFolder();
    const inFolder = pathInFolder(FS, path, folder);
    if (inFolder === null || lineFiles.has(inFolder)) return;
    lineFiles.add(inFolder);
    if (!compare) return;
    const bytes = bytesOf(FS, folder + "/" + inFolder);
    const recorded = recordedFiles.has(inFolder) ? recordedFiles.get(inFolder) : null;
    if (!sameBytes(bytes, recorded)) lineFileEntries.push({ kind: "file", path: inFolder, bytes });
  };
  const open = FS.open;
  FS.open = function (path, ...rest) {
    note(path, true);
    return open.call(this, path, ...rest);
  };
  const rename = FS.rename;
  FS.rename = function (from, to) {
    note(from, true);
    note(to, false);
    return rename.call(this, from, to);
  };
  const unlink = FS.unlink;
  FS.unlink = function (path) {
    note(path, false);
    return unlink.call(this, path);
  };
}

// What the engine gets of a typed line: its text as UTF-8 (a lone surrogate as U+FFFD), up to a
// NUL, where the engine's C string ends.
function lineAsSent(typed) {
  const whole = typeof typed.toWellFormed === "function" ? typed.toWellFormed() : typed;
  const nul = whole.indexOf("\0");
  return nul < 0 ? whole : whole.slice(0, nul);
}

function beginRecordedLine() {
  lineFiles = new Set();
  lineFileEntries = [];
}

// The line ended: the files it opened go into the record before it, and the record's files
// follow what the line left in them.
function endRecordedLine(FS, folder, line) {
  for (const entry of lineFileEntries) gameRecord.entries.push(entry);
  for (const path of lineFiles) recordedFiles.set(path, bytesOf(FS, folder + "/" + path));
  lineFiles = null;
  lineFileEntries = [];
  gameRecord.entries.push({ kind: "line", ...line });
}

// The record's last line, which a stopped :advance shortens to the ticks that ran.
function lastRecordedLine() {
  for (let i = gameRecord.entries.length - 1; i >= 0; i--) {
    if (gameRecord.entries[i].kind === "line") return gameRecord.entries[i];
  }
  return null;
}

// The game time and a digest (FNV-1a) of the console state: what a replay's line must leave.
function gameCheck(time, state) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < state.length; i++) {
    hash = Math.imul(hash ^ state.charCodeAt(i), 0x01000193) >>> 0;
  }
  return time + ":" + hash.toString(16);
}

function engineCheck(someEngine) {
  return gameCheck(someEngine.ccall("kestraneTime", "number", [], []),
    someEngine.ccall("kestraneState", "string", [], []));
}

// Where a replayed line leaves the game otherwise than the game did: a sentence for the player,
// or null when it is the same.
function replayParts(someEngine, entry, number) {
  if (!entry.check || engineCheck(someEngine) === entry.check) return null;
  return "the replay differs from the game from line " + number + " (" +
    JSON.stringify(entry.typed) + ") on";
}

// Everything under `folder` of the engine file system `FS` deleted; the folder stays.
function emptyFolder(FS, folder) {
  for (const name of FS.readdir(folder)) {
    if (name === "." || name === "..") continue;
    const path = folder + "/" + name;
    if (FS.isDir(FS.stat(path).mode)) {
      emptyFolder(FS, path);
      FS.rmdir(path);
    } else {
      FS.unlink(path);
    }
  }
}

// A spare engine's game folder made empty (its own memory, never the kept folders) and the
// record's new game started in it; `quiet` asks for no trace at all.
function prepareReplay(spare, quiet = true) {
  const FS = spare.FS;
  FS.mkdirTree(commandFolder);
  emptyFolder(FS, gameFolder);
  FS.mkdir(commandFolder);
  FS.chdir(gameFolder);
  startEngineGame(spare, gameRecord.seed, 0, gameRecord.started, quiet);
}

// A new game in `someEngine`; `quiet`: its trace goes nowhere (a replay's).
function startEngineGame(someEngine, seed, explainLines, started, quiet) {
  someEngine.ccall("kestraneNewGame", null, ["number", "number", "number", "number"],
    [seed, explainLines, started ? 1 : 0, quiet ? 1 : 0]);
}

function applyFileEntry(someEngine, entry, folder = gameFolder) {
  const FS = someEngine.FS;
  const path = folder + "/" + entry.path;
  if (entry.bytes === null) {
    if (FS.analyzePath(path).exists) FS.unlink(path);
    return;
  }
  FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
  FS.writeFile(path, entry.bytes);
}
