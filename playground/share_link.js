// Share: the game so far in the page's address, so that whoever opens it plays it again. The
// deliverable, the page's settings, the command files as they stood when the game began and the
// lines typed since go into the fragment (after "#game="), compressed; the fragment never
// reaches a server. A `:defend` line typed in the game is among the lines. Opening such an
// address replays the game and says so.
"use strict";

const shareMark = "#game=";
// Longer addresses are cut or refused by some browsers and by the places people paste them.
const longestShareAddress = 8000;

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

async function shareAddress() {
  const game = { build: scenarioGame.build, files: scenarioGame.files, lines: scenarioGame.lines };
  return location.origin + location.pathname + location.search + shareMark +
    await squeezed(JSON.stringify(game));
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

// Plays the game of a shared address: its deliverable, its command files (a kept file of the
// same name is replaced only when the person agrees), then its lines one by one.
async function replaySharedGame() {
  if (!location.hash.startsWith(shareMark)) return;
  let game;
  try {
    game = JSON.parse(await unsqueezed(location.hash.slice(shareMark.length)));
  } catch (error) {
    setStatus("error: the shared address holds no game this page can read");
    return;
  }
  if (game.build !== buildChoice.value) {
    buildChoice.value = game.build;
    await newGame();
  }
  for (const { name, text } of game.files) {
    const path = commandFolder + "/" + name;
    const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
    const kept = engine.FS.analyzePath(path).exists ? bytesToText(engine.FS.readFile(path)) : null;
    if (kept === text) continue;
    if (kept !== null && !confirm("Replace the kept " + name + " with the shared one?")) continue;
    engine.FS.writeFile(path, bytes);
  }
  await sync(false);
  listFiles();
  beginScenario(engine.FS, commandFolder, game.build, scenarioGame.started);
  for (const line of game.lines) await runLine(line);
  setStatus("ready: " + game.build + ", the shared game replayed (" + game.lines.length +
    (game.lines.length === 1 ? " line)" : " lines)"));
}
