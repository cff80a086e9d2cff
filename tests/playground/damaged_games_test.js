// Damaged saved games that the browser's store brings back to the page, used as a person uses
// the page:
//   node damaged_games_test.js PAGE_FOLDER DAMAGE_TABLE
// A sound game is saved; each row of the damage table (tests/support/damaged_saved_games.txt)
// done to it is kept in the store as a game of its own, and the page opened again. `:load` of
// each is refused at once with the file, the line and what is wrong there, and the game being
// played stays as it was. Another deliverable refuses the sound game, naming both.
"use strict";
const fs = require("fs");
const { onServedPage } = require("./browser_page.js");

const [pageFolder, tablePath] = process.argv.slice(2);

function require_(condition, message) {
  if (!condition) throw new Error(message);
}

// The rows of the table: on the first line starting with `line` and a blank, word `word`
// becomes `value`; `report` follows "damaged at line N: " in the refusal.
const damages = fs.readFileSync(tablePath, "utf8").split("\n")
  .filter((text) => text !== "" && !text.startsWith("#"))
  .map((text) => {
    const [line, word, value, report] = text.split("|");
    return { line, word: Number(word), value, report };
  });

function damaged(saved, { line, word, value }) {
  const lineStart = saved.indexOf("\n" + line + " ") + 1;
  const lineEnd = saved.indexOf("\n", lineStart);
  const words = saved.slice(lineStart, lineEnd).split(" ");
  words[word] = value;
  const number = saved.slice(0, lineStart).split("\n").length;
  return { text: saved.slice(0, lineStart) + words.join(" ") + saved.slice(lineEnd), number };
}

const shownTime = (page) => page.evaluate("engine.ccall('kestraneTime', 'number', [], [])");
const unitsShown = async (page) => {
  await page.type(":show units");
  return (await page.trace()).split("\n:show units\n").pop();
};

async function visit(page, origin) {
  await page.goTo(origin);
  for (const line of ["grp 3 AT2 CC1", "loc 4 20,30 2", "spwn 3", "time 3 200 1 R", "evnt 300,600",
    ":advance 100", ":save sound"]) {
    await page.type(line);
  }
  const saved = await page.evaluate("engine.FS.readFile('/game/sound.ksave', { encoding: 'utf8' })");
  require_(saved.startsWith("kestrane-sim saved game"), "no game saved: " + saved.slice(0, 80));
  const kept = damages.map((damage, index) => ({ name: "damaged" + index, ...damaged(saved, damage),
    report: damage.report }));
  await page.evaluate("(async (games) => { for (const [name, text] of games) " +
    "engine.FS.writeFile(keptGames + '/' + name + '.ksave', text); await sync(false); })(" +
    JSON.stringify(kept.map(({ name, text }) => [name, text])) + ")");

  // Opened again, the page takes the kept games from the store into its game folder.
  await page.goTo(origin);
  await page.type(":advance 7");
  const before = await unitsShown(page);
  for (const { name, number, report } of kept) {
    await page.type(":load " + name);
    const answer = (await page.trace()).split("\n:load " + name + "\n").pop();
    const refusal = "error: the saved game " + name + ".ksave is damaged at line " + number + ": " +
      report;
    require_(answer.startsWith(refusal), ":load " + name + " is not refused as damaged:\n" +
      answer.slice(0, 300) + "\nexpected: " + refusal);
  }
  require_(await shownTime(page) === 7, "the game's time changed: " + await shownTime(page));
  require_(await unitsShown(page) === before, "the game's units changed after the refusals");
  require_((await page.evaluate("document.getElementById('status').textContent")).startsWith("ready"),
    "the page is not ready after the refusals");

  // The page keeps one folder of games for the four deliverables: another one refuses the game.
  await page.evaluate("document.getElementById('build').value = 'sandbox_alt_eden'; " +
    "document.getElementById('build').dispatchEvent(new Event('change'))");
  await page.waitFor("document.getElementById('status').textContent === 'ready: sandbox_alt_eden'",
    "the other deliverable");
  await page.type(":load sound");
  const refusal = "error: the game sound was saved by sandbox_plymouth; this is sandbox_alt_eden, " +
    "which cannot load it";
  require_((await page.trace()).split("\n:load sound\n").pop().startsWith(refusal),
    "another deliverable does not refuse the game: " + (await page.trace()).slice(-300));
}

onServedPage(pageFolder, visit).then(() =>
  console.log("the page refuses " + damages.length + " damaged saved games and keeps its game"),
(error) => {
  console.error(error.message);
  process.exit(1);
});
