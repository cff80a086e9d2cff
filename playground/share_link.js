// Share: the game's record (game_record.js) in the page's address, so that whoever opens it plays
// the same game again: the deliverable, the settings, each file as a line first read it and the
// lines typed, in the fragment (after "#game="), compressed; the fragment never reaches a server.
// A shared game plays in a folder of its own: opening the address never creates, changes or
// deletes a file the receiver keeps; keeping one of its files is the receiver's choice, file by
// file. Stop ends the whole replay.
"use strict";

const shareMark = "#game=";
// Longer addresses are cut or refused by some browsers and by the places people paste them.
const longestShareAddress = 8000;
// The shared game's folder, beside the player's own.
const sharedFolder = "/shared-game";

async function squeezed(text) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream("deflate-raw"));
  const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
  let binary = "";
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

async function unsqueezed(data) {
  const binary = atob(data.replace(/-/g, "+").replace(/_/g, "/"));
  const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
  return new Response(stream).text();
}

// The record as the address carries it: file bytes as text of one character a byte.
function sharedRecord() {
  return {
    build: gameRecord.build, started: gameRecord.started,
    entries: gameRecord.entries.map((entry) => (entry.kind === "line"
      ? { line: entry.sent, refused: entry.refused || undefined, check: entry.check }
      : { path: entry.path, text: entry.bytes === null ? null : bytesToText(entry.bytes) })),
  };
}

async function shareAddress() {
  return location.origin + location.pathname + location.search + shareMark +
    await squeezed(JSON.stringify(sharedRecord()));
}

document.getElementById("share").addEventListener("click", async () => {
  const field = document.getElementById("share-address");
  const address = await shareAddress();
  if (address.length > longestShareAddress) {
    field.value = "";
    setStatus("too long to share: the address would have " + address.length +
      " characters, and browsers take about " + longestShareAddress +
      "; Download as scenario keeps the game instead");
    return;
  }
  field.value = address;
  field.select();
  setStatus("ready: " + buildChoice.value + ", the address below plays this game again");
});

// A path of a shared file, checked as the editor checks a name, part by part: inside the game
// folder, no part empty or hidden, no backslash.
function sharedPathProblem(path) {
  if (typeof path !== "string" || path === "") return "a file without a name";
  if (path.includes("\\") || path.includes("\0") ||
      path.split("/").some((part) => part === "" || part.startsWith("."))) {
    return "\"" + path + "\" is no file name of the game folder";
  }
  return null;
}

// The shared game as the page can replay it, or a sentence saying why not.
function readSharedGame(game) {
  const builds = [...buildChoice.options].map((option) => option.value);
  if (!game || typeof game !== "object" || !builds.includes(game.build) ||
      !Array.isArray(game.entries)) {
    return "the shared address holds no game this page can read";
  }
  const entries = [];
  for (const entry of game.entries) {
    if (entry && typeof entry.line === "string") {
      entries.push({ line: entry.line, refused: entry.refused === true,
        check: typeof entry.check === "string" ? entry.check : null });
      continue;
    }
    const problem = sharedPathProblem(entry && entry.path);
    if (problem !== null) return "the shared game's files: " + problem;
    if (entry.text !== null && typeof entry.text !== "string") {
      return "the shared game's files: " + entry.path + " holds no text";
    }
    entries.push({ kind: "file", path: entry.path,
      bytes: entry.text === null ? null : Uint8Array.from(entry.text, (c) => c.charCodeAt(0) & 0xff) });
  }
  return { build: game.build, started: game.started !== false, entries };
}

let sharedReplay = null;  // { stopped } while a shared game replays

function stopSharedReplay() {
  if (sharedReplay !== null) sharedReplay.stopped = true;
}

// The page opens: the game of a shared address when it holds one, the player's own otherwise.
async function openPage() {
  if (!location.hash.startsWith(shareMark)) return newGame();
  let game;
  try {
    game = readSharedGame(JSON.parse(await unsqueezed(location.hash.slice(shareMark.length))));
  } catch (error) {
    game = "the shared address holds no game this page can read";
  }
  if (typeof game !== "string") return playSharedGame(game);
  await newGame();
  setStatus("error: " + game);
}

// A new game of the player's own leaves the shared game: a reload no longer plays it again.
function forgetSharedAddress() {
  if (!location.hash.startsWith(shareMark)) return;
  window.history.replaceState(null, "", location.pathname + location.search);
}

// Plays a shared game in its own folder: its deliverable, then its entries in order, each file
// written there before the lines that read it. Says where the replay parts from the sharer's
// game, and how far it got when stopped.
async function playSharedGame(game) {
  buildChoice.value = game.build;
  await newGame({ started: game.started });
  const replay = { stopped: false };
  sharedReplay = replay;
  const lines = game.entries.filter((entry) => entry.line !== undefined).length;
  let played = 0;
  let parted = null;
  stopButton.disabled = false;
  try {
    for (const entry of game.entries) {
      if (replay.stopped || sharedReplay !== replay) break;
      if (entry.kind === "file") {
        applyFileEntry(engine, entry, sharedFolder);
        continue;
      }
      played++;
      if (entry.refused) continue;
      await runLine(entry.line);
      if (parted === null && entry.check !== null && engineCheck(engine) !== entry.check) {
        parted = played;
      }
    }
  } finally {
    if (sharedReplay === replay) sharedReplay = null;
    stopButton.disabled = !lineRunning;
  }
  listFiles();
  const told = parted === null ? "" : "; it differs from the sharer's game from line " + parted + " on";
  setStatus("ready: " + game.build + (played < lines
    ? ", the shared game stopped after " + played + " of " + lines + " lines"
    : ", the shared game replayed (" + lines + (lines === 1 ? " line" : " lines") +
      ") in a folder of its own") + told);
}

// An address pasted over the page's own plays its game as well.
window.addEventListener("hashchange", () => {
  if (!location.hash.startsWith(shareMark)) return;
  openPage().catch((error) => setStatus("error: " + error.message));
});
