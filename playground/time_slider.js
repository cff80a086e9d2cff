// The time slider: the map and the console state at any game time of the game so far, replayed
// in a spare engine from the game's record (game_record.js), with play and pause; and Look ahead,
// the game played on past its end. The spare engine keeps snapshots of the game as it replays
// (every `snapshotTicks` ticks or `snapshotLines` lines), so that a move replays at most one
// interval from the nearest snapshot before it; after each typed line it catches up with the
// game in the background. The game being played stays as it is; the next typed line shows it.
"use strict";

const timeSlider = document.getElementById("time-slider");
const sliderTime = document.getElementById("slider-time");
const playButton = document.getElementById("slider-play");
const snapshotTicks = 10000;
const snapshotLines = 100;
let spareForSlider = null;  // { build, engine }, kept for the next move
let sliderPlay = null;      // the interval timer while playing
// Each replay's number: a replay still running when a newer one starts (a move, a look-ahead, a
// typed line, the catch-up) gives the spare engine up to it.
let replayTurn = 0;
let lookingAhead = 0;       // the turn of the look-ahead running, which Stop and Ctrl-C end

// A place in the record: `index` entries replayed whole, and `ticks` of the :advance at `index`.
// Where the spare engine's game stands (null: off the record, after a look-ahead or a replay
// given up midway), and the snapshots kept there, in record order: { index, ticks, id, entry,
// sent, files } (`entry` and `sent`: the record's line it depends on last, as it was then;
// `files`: the game folder then, by path).
let spareAt = null;
let snapshots = [];
let snapshotsOf = null;     // the record's entries they belong to: a new game makes new ones
let sinceSnapshot = { ticks: 0, lines: 0 };

function gameTime(someEngine) {
  return someEngine.ccall("kestraneTime", "number", [], []);
}

function before(a, b) {
  return a.index < b.index || (a.index === b.index && a.ticks < b.ticks);
}

// The ticks of an :advance line, or null for a line of another kind.
function advanceTicks(sent) {
  const found = /^:advance\s+(\d+)\s*$/.exec(sent);
  return found ? Number(found[1]) : null;
}

function replayed(entry) {
  return entry.kind === "line" && !entry.refused;
}

// The place of game time `time`: in the last stretch of the record that reaches it (time runs
// back at a new game or a load), after every line begun by then, an :advance that passes it cut
// short.
function placeOfTime(time) {
  const entries = gameRecord.entries;
  let first = 0;
  let previousEnd = null;
  let afterPrevious = 0;
  for (const [index, entry] of entries.entries()) {
    if (!replayed(entry)) continue;
    if (previousEnd !== null && entry.time < previousEnd) first = afterPrevious;
    if (entry.end < entry.time) first = index + 1;
    previousEnd = entry.end;
    afterPrevious = index + 1;
  }
  let place = { index: first, ticks: 0 };
  for (let index = first; index < entries.length; index++) {
    const entry = entries[index];
    if (!replayed(entry)) continue;
    if (entry.time > time) break;
    if (advanceTicks(entry.sent) !== null && entry.end > time) {
      return { index, ticks: time - entry.time };
    }
    place = { index: index + 1, ticks: 0 };
  }
  return place;
}

// The files under the spare engine's game folder, by path; a file unchanged since `earlier`
// (the last snapshot's) shares its bytes.
function folderFiles(FS, earlier) {
  const files = new Map();
  const walk = (folder, prefix) => {
    for (const name of FS.readdir(folder)) {
      if (name === "." || name === "..") continue;
      const path = folder + "/" + name;
      const { mode, size, mtime } = FS.stat(path);
      if (FS.isDir(mode)) {
        walk(path, prefix + name + "/");
        continue;
      }
      const stamp = size + " " + mtime.getTime();
      const kept = earlier.get(prefix + name);
      files.set(prefix + name, kept && kept.stamp === stamp ? kept : { stamp, bytes: FS.readFile(path) });
    }
  };
  walk(gameFolder, "");
  return files;
}

// A place with the record's line it depends on last (the :advance it is within, or the line
// before it), as that line is now.
function placeAt(index, ticks) {
  const last = ticks > 0 ? index : index - 1;
  const entry = last >= 0 ? gameRecord.entries[last] : null;
  return { index, ticks, entry, sent: entry && entry.sent };
}

function keepSnapshot(spare) {
  const id = spare.ccall("kestraneSnapshot", "number", [], []);
  sinceSnapshot = { ticks: 0, lines: 0 };
  if (id === 0) return;
  const earlier = snapshots.length > 0 ? snapshots[snapshots.length - 1].files : new Map();
  const snapshot = { ...spareAt, id, files: folderFiles(spare.FS, earlier) };
  const at = snapshots.findIndex((other) => before(snapshot, other));
  snapshots.splice(at < 0 ? snapshots.length : at, 0, snapshot);
}

// A place (a snapshot's, the spare engine's) still holds while the record's line it depends on
// last is there as it was: the record only grows at its end, where a stopped :advance may be
// shortened.
function holds(place) {
  if (place.entry === null) return true;
  const last = place.ticks > 0 ? place.index : place.index - 1;
  return gameRecord.entries[last] === place.entry && place.entry.sent === place.sent;
}

function dropSnapshots(spare, which) {
  for (const snapshot of snapshots.filter(which)) {
    spare.ccall("kestraneDropSnapshots", null, ["number"], [snapshot.id]);
  }
  snapshots = snapshots.filter((snapshot) => !which(snapshot));
}

// The spare engine of the record's deliverable, its snapshots those of the record's game.
async function spareEngine() {
  const build = gameRecord.build;
  if (spareForSlider === null || spareForSlider.build !== build) {
    // What the replays print is not wanted: it goes nowhere.
    spareForSlider = { build, engine: await sideEngine(build, { push() {} }) };
    snapshotsOf = null;
  }
  const spare = spareForSlider.engine;
  if (snapshotsOf !== gameRecord.entries) {
    spare.ccall("kestraneDropSnapshots", null, ["number"], [0]);
    snapshots = [];
    snapshotsOf = gameRecord.entries;
    spareAt = null;
  }
  dropSnapshots(spare, (snapshot) => !holds(snapshot));
  if (spareAt !== null && !holds(spareAt)) spareAt = null;
  return spare;
}

// The spare engine's game folder made as it was at a snapshot.
function restoreFolder(FS, files) {
  emptyFolder(FS, gameFolder);
  for (const [path, { bytes }] of files) {
    const full = gameFolder + "/" + path;
    FS.mkdirTree(full.slice(0, full.lastIndexOf("/")));
    FS.writeFile(full, bytes);
  }
  FS.mkdirTree(commandFolder);
}

// Brings the spare engine's game to `target`: on from where it stands or from the nearest
// snapshot at or before the target, whichever is later. `leave()` says to give up (something
// newer took the spare engine); `onSlice` runs between slices. False when given up.
async function bringSpareTo(spare, target, leave, onSlice) {
  let start = null;
  for (const snapshot of snapshots) if (!before(target, snapshot)) start = snapshot;
  if (spareAt === null || before(target, spareAt) || (start !== null && before(spareAt, start))) {
    if (start === null) {
      prepareReplay(spare);
      spareAt = placeAt(0, 0);
      keepSnapshot(spare);
    } else {
      restoreFolder(spare.FS, start.files);
      spare.ccall("kestraneRestore", "number", ["number"], [start.id]);
      spareAt = placeAt(start.index, start.ticks);
      sinceSnapshot = { ticks: 0, lines: 0 };
    }
  }
  mark("slider-restored");
  return replayTo(spare, target, leave, onSlice);
}

// The record's entries from where the spare engine's game stands up to `target`, a long
// :advance in pieces that end where a snapshot is due, each line in slices.
async function replayTo(spare, target, leave, onSlice) {
  const entries = gameRecord.entries;
  let sliceEnd = performance.now() + 40;
  while (before(spareAt, target)) {
    if (performance.now() > sliceEnd) {
      onSlice();
      await nextSlice();
      if (leave()) return false;
      sliceEnd = performance.now() + 40;
    }
    const at = spareAt;
    const entry = entries[at.index];
    if (entry.kind === "file") applyFileEntry(spare, entry);
    if (!replayed(entry)) {
      spareAt = placeAt(at.index + 1, 0);
      continue;
    }
    const total = advanceTicks(entry.sent);
    let line = entry.sent;
    let ticks = 0;
    if (total !== null) {
      const upTo = target.index === at.index ? target.ticks : total;
      ticks = Math.min(upTo - at.ticks, snapshotTicks - sinceSnapshot.ticks);
      line = ":advance " + ticks;
    }
    spareAt = null;
    const ended = await runInSlices(spare, line, onSlice, () => (leave() ? "leave" : "go"));
    if (ended === "left") return false;
    spareAt = total !== null && at.ticks + ticks < total ? placeAt(at.index, at.ticks + ticks)
      : placeAt(at.index + 1, 0);
    sinceSnapshot.ticks += ticks;
    sinceSnapshot.lines += 1;
    if (spareAt.ticks === 0) noteParting(spare, entry, at.index);
    if (sinceSnapshot.ticks >= snapshotTicks || sinceSnapshot.lines >= snapshotLines) {
      keepSnapshot(spare);
    }
  }
  return true;
}

// Where a replay leaves the game otherwise than the game did, the page says so, once a game.
let partingTold = null;

function noteParting(spare, entry, index) {
  if (typeof replayParts !== "function" || partingTold === gameRecord.entries) return;
  const number = gameRecord.entries.slice(0, index + 1).filter(replayed).length;
  const parting = replayParts(spare, entry, number);
  if (parting === null) return;
  partingTold = gameRecord.entries;
  setStatus(parting);
}

// Ends the replay that runs, if any: the next typed line shows the game being played again.
function dropReplay() {
  replayTurn++;
}

// Shows the map and the state of the game at `time` in their panels; with `ahead`, of the game
// played on that many ticks past its end, and its timeline too. Gives way to a newer replay.
async function showAt(time, ahead = 0, turn = ++replayTurn) {
  mark("slider-start");
  const now = gameTime(engine);
  const spare = await spareEngine();
  const target = ahead > 0 ? { index: gameRecord.entries.length, ticks: 0 } : placeOfTime(time);
  const stopped = () => lookingAhead === turn && stopAsked;
  const onSlice = () => {
    if (ahead === 0) return;
    const reached = gameTime(spare);
    setStatus((reached > now ? "looking ahead… time " : "replaying the game… time ") + reached +
      " (Stop ends it)");
  };
  // Stop while the game itself is replayed gives the look-ahead up.
  if (!await bringSpareTo(spare, target, () => turn !== replayTurn || stopped(), onSlice)) return;
  if (ahead > 0) {
    spareAt = null;
    const ended = await runInSlices(spare, ":advance " + ahead, onSlice,
      () => (turn !== replayTurn ? "leave" : stopped() ? "stop" : "go"));
    if (ended === "left") return;
  }
  mark("slider-replayed");
  const reached = gameTime(spare);
  const shown = ahead === 0 ? " of " + now
    : reached === now + ahead ? ", " + ahead + " ahead"
    : ", stopped after " + (reached - now) + " of " + ahead + " ahead";
  const state = spare.ccall("kestraneState", "string", [], []).replace(/^ {2}/gm, "");
  if (state !== shownState) document.getElementById("state").textContent = shownState = state;
  const map = spare.ccall("kestraneMap", "string", [], []);
  if (map !== shownMap) document.getElementById("map").innerHTML = shownMap = map;
  shownMapStamp = null;  // the game's own map is drawn again after the next line
  sliderTime.textContent = "time " + reached + shown;
  if (ahead > 0) {
    const timeline = spare.ccall("kestraneTimeline", "string", [], []);
    document.getElementById("timeline").innerHTML = shownTimeline = timeline;
  }
  mark("slider");
}

// The spare engine catches up with the game in the background, snapshots on its way, so that
// they are there before the slider moves; anything newer takes the spare engine from it.
function catchUp() {
  const turn = ++replayTurn;
  // Once the page has drawn what the line changed.
  const later = window.requestIdleCallback || ((then) => setTimeout(then, 50));
  later(async () => {
    if (turn !== replayTurn || engine === null) return;
    const spare = await spareEngine();
    if (turn !== replayTurn) return;
    await bringSpareTo(spare, { index: gameRecord.entries.length, ticks: 0 },
      () => turn !== replayTurn, () => {});
  });
}

// After each line of the game: the slider spans the game so far and stands at its end.
function followGame() {
  const now = gameTime(engine);
  timeSlider.max = String(now);
  timeSlider.value = String(now);
  sliderTime.textContent = "time " + now;
  catchUp();
}

function stopPlaying() {
  clearInterval(sliderPlay);
  sliderPlay = null;
  playButton.textContent = "Play";
}

// Look ahead: the game played on in the spare engine, shown until the next typed line. A long one
// runs in slices; Stop (or Ctrl-C in the console field) shows it as far as it got.
document.getElementById("look-ahead-game").addEventListener("click", async () => {
  stopPlaying();
  const ticks = Math.floor(Number(document.getElementById("look-ahead-ticks").value));
  if (!(ticks > 0) || lineRunning) return;
  const turn = ++replayTurn;
  lookingAhead = turn;
  stopAsked = false;
  stopButton.disabled = false;
  checkLookingAhead(Math.min(ticks, 2147483647));
  try {
    await showAt(gameTime(engine), Math.min(ticks, 2147483647), turn);
  } catch (error) {
    setStatus("error: " + error.message);
  } finally {
    // A newer look-ahead that took over keeps Stop for itself.
    if (lookingAhead === turn) {
      lookingAhead = 0;
      stopButton.disabled = !lineRunning;
      if (!lineRunning) setStatus("ready: " + buildChoice.value);
    }
  }
});

// What the look-ahead's timers refuse, as `kestrane-sim --check GAME.kscn --advance N` reports it
// of the downloaded game: the game's record checked as a scenario in a worker, its findings
// listed under the slider. Stop ends it with the look-ahead; a newer look-ahead replaces it.
const lookAheadFindings = document.getElementById("look-ahead-findings");
let lookAheadCheck = null;

function endLookAheadCheck() {
  if (lookAheadCheck !== null) lookAheadCheck.terminate();
  lookAheadCheck = null;
}

async function checkLookingAhead(ticks) {
  endLookAheadCheck();
  lookAheadFindings.replaceChildren();
  delete lookAheadFindings.dataset.done;
  const name = gameRecord.build + "_game.kscn";
  const listed = (text, kind = "") => {
    const item = document.createElement("li");
    item.className = kind;
    item.textContent = text;
    lookAheadFindings.appendChild(item);
  };
  const worker = await startCheck([[gameFolder + "/" + name, scenarioBytes()]], name,
    { strict: 0, advance: ticks, defend: 0 }, (answer, printed) => {
      if (lookAheadCheck !== worker) return;
      endLookAheadCheck();
      const [status, ...rows] = answer.replace(/\n$/, "").split("\n");
      const findings = rows.map((row) => row.split("\t"))
        .map(([kind, line, ...text]) => ({ kind, line: Number(line), text: text.join("\t") }));
      listed("Check of this game, " + ticks + " ticks ahead: " +
        checkSummary(Number(status), findings));
      for (const text of printed) listed(text, "error");
      for (const { kind, text } of findings) listed(text, kind);
      lookAheadFindings.dataset.done = "";
    }, (message) => {
      if (lookAheadCheck !== worker) return;
      endLookAheadCheck();
      listed("The check of the look-ahead failed: " + message, "error");
    });
  lookAheadCheck = worker;
}

// A drag sends many moves: while one is shown, only the newest wanted time is remembered, and
// shown next; the catch-up goes on once the slider rests.
let wantedTime = null;
let seeking = false;

async function seekWanted() {
  seeking = true;
  try {
    while (wantedTime !== null) {
      const time = wantedTime;
      wantedTime = null;
      await showAt(time);
    }
  } catch (error) {
    setStatus("error: " + error.message);
  } finally {
    seeking = false;
  }
  if (sliderPlay === null && lookingAhead === 0 && !lineRunning) catchUp();
}

timeSlider.addEventListener("input", () => {
  wantedTime = Number(timeSlider.value);
  if (!seeking) seekWanted();
});

// Play: the slider walks through the game in fifty steps, one each fifth of a second.
playButton.addEventListener("click", () => {
  if (sliderPlay !== null) {
    stopPlaying();
    return;
  }
  const end = Number(timeSlider.max);
  if (Number(timeSlider.value) >= end) timeSlider.value = "0";
  playButton.textContent = "Pause";
  let busy = false;
  sliderPlay = setInterval(async () => {
    if (busy) return;
    busy = true;
    const next = Math.min(end, Number(timeSlider.value) + Math.max(1, Math.ceil(end / 50)));
    timeSlider.value = String(next);
    await showAt(next);
    busy = false;
    if (next >= end) stopPlaying();
  }, 200);
});
