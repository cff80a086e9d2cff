// The time slider: the map and the console state at any game time of the game so far, replayed
// in a spare engine from the command files the game began with and the lines typed since (the
// game's seed is always 1), with play and pause. The game being played stays as it is; the next
// typed line shows it again.
"use strict";

const timeSlider = document.getElementById("time-slider");
const sliderTime = document.getElementById("slider-time");
const playButton = document.getElementById("slider-play");
let spareForSlider = null;  // { build, engine }, kept for the next move
let sliderPlay = null;      // the interval timer while playing
// Each replay's number: a replay still running when a newer one starts (a move, a look-ahead, a
// typed line) gives the spare engine up to it.
let replayTurn = 0;
let lookingAhead = 0;       // the turn of the look-ahead running, which Stop and Ctrl-C end

function gameTime(someEngine) {
  return someEngine.ccall("kestraneTime", "number", [], []);
}

// The lines that bring a new game to `time`: the game's lines up to the one that passes it, an
// :advance that passes it cut short. Time runs back at a new game or a load: only the stretch
// after the last such line is cut, what comes before it runs whole.
function linesUntil(time, now) {
  const { lines, times } = scenarioGame;
  let first = 0;
  for (let i = 1; i <= lines.length; i++) {
    if ((i < lines.length ? times[i] : now) < times[i - 1]) first = i;
  }
  const kept = lines.slice(0, first);
  for (let i = first; i < lines.length && times[i] < time; i++) {
    const end = i + 1 < lines.length ? times[i + 1] : now;
    const advance = /^:advance\s+\d+\s*$/.test(lines[i]);
    kept.push(advance && end > time ? ":advance " + (time - times[i]) : lines[i]);
  }
  return kept;
}

async function spareEngine(build) {
  if (spareForSlider === null || spareForSlider.build !== build) {
    // What the replays print is not wanted: it goes nowhere.
    spareForSlider = { build, engine: await sideEngine(build, { push() {} }) };
  }
  return spareForSlider.engine;
}

// Ends the replay that runs, if any: the next typed line shows the game being played again.
function dropReplay() {
  replayTurn++;
}

// The lines replayed in the spare engine, a long one in slices between which the page draws and
// takes its clicks; `onSlice` tells how far it got. Stop ends the line `stoppable` (a look-ahead's
// ticks) where it got, and gives up a look-ahead still replaying the game before it. False when
// the replay was given up, or a newer one took the spare engine meanwhile.
async function replay(spare, lines, turn, stoppable, onSlice) {
  for (const [index, line] of lines.entries()) {
    const ended = await runInSlices(spare, line, onSlice, () => {
      const stop = lookingAhead === turn && stopAsked;
      return turn !== replayTurn || (stop && index !== stoppable) ? "leave" : stop ? "stop" : "go";
    });
    if (ended === "left") return false;
  }
  return turn === replayTurn;
}

// Shows the map and the state of the game at `time` in their panels; with `ahead`, of the game
// played on that many ticks past its end, and its timeline too. Gives way to a newer replay.
async function showAt(time, ahead = 0, turn = ++replayTurn) {
  mark("slider-start");
  const now = gameTime(engine);
  const spare = await spareEngine(scenarioGame.build);
  const FS = spare.FS;
  FS.mkdirTree(commandFolder);
  for (const name of FS.readdir(commandFolder)) {
    if (FS.isFile(FS.stat(commandFolder + "/" + name).mode)) FS.unlink(commandFolder + "/" + name);
  }
  for (const { name, text } of scenarioGame.files) {
    FS.writeFile(commandFolder + "/" + name, Uint8Array.from(text, (c) => c.charCodeAt(0)));
  }
  copyFiles(engine.FS, gameFolder, FS, gameFolder, (name) => name.endsWith(".ksave"), commandFolder);
  FS.chdir(gameFolder);
  spare.ccall("kestraneNewGame", null, ["number", "number", "number"],
    [1, 0, scenarioGame.started ? 1 : 0]);
  mark("slider-new-game");
  const lines = linesUntil(time, now);
  if (ahead > 0) lines.push(":advance " + ahead);
  const shown = (reached) => (ahead === 0 ? " of " + now
    : reached === now + ahead ? ", " + ahead + " ahead"
    : ", stopped after " + (reached - now) + " of " + ahead + " ahead");
  const replayed = await replay(spare, lines, turn, ahead > 0 ? lines.length - 1 : -1, () => {
    if (ahead === 0) return;
    const reached = gameTime(spare);
    setStatus((reached > now ? "looking ahead… time " : "replaying the game… time ") + reached +
      " (Stop ends it)");
  });
  if (!replayed) return;
  mark("slider-replayed");
  const state = spare.ccall("kestraneState", "string", [], []).replace(/^ {2}/gm, "");
  const map = spare.ccall("kestraneMap", "string", [], []);
  document.getElementById("state").textContent = shownState = state;
  document.getElementById("map").innerHTML = shownMap = map;
  sliderTime.textContent = "time " + gameTime(spare) + shown(gameTime(spare));
  if (ahead > 0) {
    const timeline = spare.ccall("kestraneTimeline", "string", [], []);
    document.getElementById("timeline").innerHTML = shownTimeline = timeline;
  }
  mark("slider");
}

// After each line of the game: the slider spans the game so far and stands at its end.
function followGame() {
  const now = gameTime(engine);
  timeSlider.max = String(now);
  timeSlider.value = String(now);
  sliderTime.textContent = "time " + now;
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

timeSlider.addEventListener("input", () => {
  showAt(Number(timeSlider.value)).catch((error) => setStatus("error: " + error.message));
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
