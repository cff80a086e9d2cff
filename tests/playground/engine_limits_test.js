// The page's engine against what no line should break, in headless Chromium: a pasted line of
// 2,000,000 characters, the same carried by a Share address, and an engine that fails; the
// page's icon and the pictures that :show map FILE and :show timeline FILE draw.
//   node engine_limits_test.js PAGE_FOLDER KESTRANE_SIM
// Checks: the long line gets the native simulator's report (kestrane-sim --script of the same
// line), nothing of it is echoed, and the next line (`version`) is answered, typed and shared; an
// engine that fails says so, takes no further line and a new game starts with the kept files;
// favicon.svg is served and named by the page; a drawn picture is listed, opens as an image and
// downloads under its name.
"use strict";
const { spawnSync } = require("child_process");
const { onServedPage } = require("./browser_page.js");

const [pageFolder, simulator] = process.argv.slice(2);
const longLine = "a".repeat(2000000);
// `version` answered: its line echoed and the module's message.
const versionAnswered = /\nversion\n  PellanGame::AddMessage\([^\n]*"v0.4\.3-158"[^\n]*\n[^\n]*\n$/;

function require_(condition, message) {
  if (!condition) throw new Error(message);
}

// The native simulator's report of the long line, as its script's error says it.
function nativeReport() {
  const run = spawnSync(simulator, ["--script", "-"], { input: longLine + "\nversion\n",
    encoding: "utf8", maxBuffer: 1 << 24 });
  const found = /^kestrane-sim: <stdin>:1: (.*)$/m.exec(run.stderr);
  require_(run.status === 1 && found, "natively the long line ends with " + run.status + ": " +
    run.stderr.slice(0, 300));
  require_(!run.stdout.includes("aaaa"), "natively the long line is echoed");
  return found[1];
}

const traceText = (page) => page.evaluate("document.getElementById('trace').textContent");

// The long line's report in the trace (and with `said` to a screen reader), none of it echoed,
// then `version` answered.
async function reportedThenAnswered(page, report, where, said = false) {
  const trace = await traceText(page);
  require_(trace.includes("error: " + report), where + ": the trace has no report of the long " +
    "line:\n" + trace.slice(-400));
  require_(!trace.includes("aaaa"), where + ": the long line is echoed");
  if (said) {
    await page.waitFor("document.getElementById('said').textContent === " +
      JSON.stringify("error: " + report), "the long line's report said to a screen reader");
  }
  await page.type("version");
  const after = await traceText(page);
  require_(versionAnswered.test(after.slice(after.lastIndexOf(report))),
    where + ": version is not answered after the long line:\n" + after.slice(-300));
}

async function longLines(page, origin) {
  const report = nativeReport();
  await page.goTo(origin);
  await page.type(longLine);
  await reportedThenAnswered(page, report, "typed", true);

  // A Share address holding the long line as a line that ran.
  const address = await page.evaluate("squeezed(JSON.stringify({ build: 'sandbox_plymouth', " +
    "started: true, entries: [{ line: 'a'.repeat(2000000) }, { line: 'grp 0 LP3' }] }))");
  require_(address.length < 4000, "the shared long line's address has " + address.length + " characters");
  await page.goTo(origin + "#game=" + address);
  await page.waitFor("document.getElementById('status').textContent.includes('shared game replayed')",
    "the shared game replayed");
  await reportedThenAnswered(page, report, "shared");
}

// An engine that fails in a line (a trap, made here by the test) is said to have failed; New game
// starts a game that answers, with the player's kept files.
async function engineFails(page, origin) {
  await page.goTo(origin);
  const files = await page.files();
  await page.evaluate("engine._kestraneLine = () => { throw new WebAssembly.RuntimeError(" +
    "'memory access out of bounds'); }");
  await page.type("version");
  const status = await page.evaluate("document.getElementById('status').textContent");
  require_(status.startsWith("error: the engine failed"), "after a trap the status says " + status);
  require_(await page.evaluate("document.getElementById('line').disabled && " +
    "document.activeElement.id === 'new-game'"), "after a trap the line stays open or New game is not offered");
  require_((await traceText(page)).includes("New game starts another"), "the trace does not say what to do");
  await page.click("#new-game");
  await page.waitFor("document.getElementById('status').textContent.startsWith('ready')", "a new game");
  await page.type("version");
  require_(versionAnswered.test(await traceText(page)), "the new game does not answer");
  require_(JSON.stringify(await page.files()) === JSON.stringify(files), "the kept files changed");
}

async function iconAndPictures(page, origin) {
  await page.goTo(origin);
  const icon = await page.evaluate("fetch(document.querySelector('link[rel=icon]').href)" +
    ".then((r) => r.status + ' ' + r.headers.get('content-type'))");
  require_(icon === "200 image/svg+xml", "the page's icon answers " + icon);
  for (const [line, name] of [[":show map mine.svg", "mine.svg"], [":show timeline t.svg", "t.svg"]]) {
    await page.type(line);
    const picture = await page.evaluate(`(async () => {
      const links = [...document.querySelectorAll('#picture-list li')]
        .find((item) => item.querySelector('a').textContent === ${JSON.stringify(name)});
      if (!links) return null;
      const [open, download] = links.querySelectorAll('a');
      const blob = await (await fetch(open.href)).blob();
      return { target: open.target, download: download.download, type: blob.type,
        start: (await blob.text()).slice(0, 200) };
    })()`);
    require_(picture !== null, name + " drawn by " + line + " is not listed");
    require_(picture.target === "_blank" && picture.download === name &&
      picture.type === "image/svg+xml" && picture.start.includes("<svg"),
      name + " does not open or download as a picture: " + JSON.stringify(picture));
  }
}

async function main() {
  await onServedPage(pageFolder, async (page, origin) => {
    await longLines(page, origin);
    await engineFails(page, origin);
    await iconAndPictures(page, origin);
  });
  console.log("engine limits: a 2,000,000-character line typed or shared gets the native report " +
    "and the next line is answered; a failed engine says so and a new game keeps the files; " +
    "the icon is served and drawn pictures open and download");
}

main().catch((error) => {
  console.error(error.stack || error.message);
  process.exit(1);
});
