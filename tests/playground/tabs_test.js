// The playground page in two tabs of one headless Chromium, and a long :advance, used as a
// person uses them.
//   node tabs_test.js PAGE_FOLDER
// Checks: what one tab keeps (a command file, a saved game) is neither deleted nor overwritten
// when the other tab, opened before it, keeps files of its own; the other tab is told and lists
// it; a third tab has all of them, and both games load there. `:advance 2147483647` runs in
// slices: the page answers and shows the time passing while it runs, and Ctrl-C in the console
// field or the Stop button ends it with the game kept at the time it reached. A look-ahead as long
// runs in slices too, and Stop shows it as far as it got.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve, launchBrowser, stopBrowser, Page } = require("./browser_page.js");

const [pageFolder] = process.argv.slice(2);

function require_(condition, message) {
  if (!condition) throw new Error(message);
}

async function saveInEditor(page, name, text) {
  await page.fill("#file-name", name);
  await page.fill("#file-text", text);
  await page.click("#save-file");
  await page.waitFor("document.getElementById('editor-status').textContent.startsWith('Saved " +
    name + "')", "the editor's save of " + name);
}

async function twoTabs(first, second, third, origin) {
  await first.goTo(origin);
  await second.goTo(origin);
  await saveInEditor(first, "first.txt", "grp 1 LP2\n");
  await first.type(":save one");
  await second.waitFor("document.getElementById('trace').textContent.includes(" +
    "'another tab of this page kept: one.ksave')", "the first tab's saved game noted");
  require_((await second.files()).includes("first.txt"), "the second tab does not list first.txt");
  // The second tab keeps its own: the first tab's files stay in the store.
  await saveInEditor(second, "second.txt", "grp 2 LP3\n");
  await second.type(":save two");
  await third.goTo(origin);
  const files = await third.files();
  require_(files.includes("first.txt") && files.includes("second.txt"),
    "a new tab does not list both tabs' files: " + files.join(", "));
  for (const game of ["one", "two"]) {
    await third.type(":load " + game);
    require_(!/\n:load \w+\nerror/.test(await third.trace()), "the saved game " + game + " is lost:\n" +
      (await third.trace()).slice(-400));
  }
}

const status = (page) => page.evaluate("document.getElementById('status').textContent");
const shownTime = (page) => page.evaluate("engine.ccall('kestraneTime', 'number', [], [])");

// `:advance 2147483647` entered, seen running with the time passing, then ended by `stop`.
async function longAdvance(page, stop) {
  await page.evaluate("document.getElementById('line').focus()");
  await page.send("Input.insertText", { text: ":advance 2147483647" });
  await page.evaluate("document.getElementById('line-form').requestSubmit()");
  await page.waitFor("/^running… time [1-9]/.test(document.getElementById('status').textContent)",
    "the advance running");
  const before = await shownTime(page);
  await page.waitFor("engine.ccall('kestraneTime', 'number', [], []) > " + before, "the time passing");
  await stop();
  await page.waitFor("document.getElementById('status').textContent.startsWith('ready')",
    "the advance stopped");
  const reached = await shownTime(page);
  const trace = await page.trace();
  const note = new RegExp("# Ctrl-C: :advance stopped at time " + reached + ", after [0-9]+ of " +
    "2147483647 ticks\n");
  require_(reached > before && note.test(trace), "the stop is not noted at the time reached (" +
    reached + "):\n" + trace.slice(-300));
  const slider = await page.evaluate("document.getElementById('slider-time').textContent");
  require_(slider === "time " + reached, "the slider does not stand at the time reached: " + slider);
  // The game goes on from there.
  await page.type(":advance 10");
  require_(await shownTime(page) === reached + 10, "the game does not go on after the stop");
}

async function stoppedAdvances(page, origin) {
  await page.goTo(origin + "?explain=0");
  await longAdvance(page, async () => {
    for (const type of ["keyDown", "keyUp"]) {
      await page.send("Input.dispatchKeyEvent", { type, key: "c", code: "KeyC",
        windowsVirtualKeyCode: 67, modifiers: 2 });
    }
  });
  await longAdvance(page, () => page.click("#stop"));
  require_(await page.evaluate("document.getElementById('stop').disabled"),
    "the Stop button stays on with no line running");
  require_((await status(page)).startsWith("ready"), "the page is not ready after the stops");
}

// A look-ahead of 2147483647 ticks runs in slices in the spare engine, the time passing in the
// status line; Stop shows it as far as it got, and the game being played stays where it was.
async function stoppedLookAhead(page) {
  const before = await shownTime(page);
  await page.evaluate("document.getElementById('look-ahead-ticks').value = '2147483647'");
  await page.click("#look-ahead-game");
  await page.waitFor("/^looking ahead… time [1-9]/.test(document.getElementById('status').textContent)",
    "the look-ahead running");
  await page.click("#stop");
  await page.waitFor("document.getElementById('status').textContent.startsWith('ready')",
    "the look-ahead stopped");
  const slider = await page.evaluate("document.getElementById('slider-time').textContent");
  const stopped = /^time ([0-9]+), stopped after ([0-9]+) of 2147483647 ahead$/.exec(slider);
  require_(stopped !== null && Number(stopped[1]) === before + Number(stopped[2]),
    "the stopped look-ahead is not shown as far as it got: " + slider);
  require_(await shownTime(page) === before, "the look-ahead changed the game being played");
  await page.type(":advance 1");
  require_(await shownTime(page) === before + 1, "the game does not go on after the look-ahead");
}

async function main() {
  const server = await serve(pageFolder);
  const origin = "http://127.0.0.1:" + server.address().port + "/";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "playground-tabs-"));
  const { browser, address } = await launchBrowser(profile);
  let first = null;
  try {
    first = await Page.open(address);
    const second = await Page.open(address);
    const third = await Page.open(address);
    await twoTabs(first, second, third, origin);
    await stoppedAdvances(first, origin);
    await stoppedLookAhead(first);
  } finally {
    await stopBrowser(browser, first);
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  }
}

main().then(() => console.log("the page holds in two tabs and stops a long :advance"), (error) => {
  console.error(error.message);
  process.exit(1);
});
