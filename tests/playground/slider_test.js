// The time slider over a longer game, in headless Chromium, as a person uses it:
//   node slider_test.js PAGE_FOLDER SIEGE_FILE
// Checks: a move shown from the spare engine's nearest snapshot shows the map and the state of a
// replay from the game's start, byte for byte, at times inside long :advance lines and after a
// :load took the time back; the slider at the game's end shows the game itself; a drag of many
// moves shows only a few of them, the last one last; a typed line leaves the snapshots before it
// standing; the trace kept in the page stays bounded, the earlier lines counted.
"use strict";
const fs = require("fs");
const { onServedPage } = require("./browser_page.js");

const [pageFolder, siegeFile] = process.argv.slice(2);

function require_(condition, message) {
  if (!condition) throw new Error(message);
}

const shown = (page) => page.evaluate("({ map: document.getElementById('map').innerHTML, " +
  "state: document.getElementById('state').textContent, " +
  "time: document.getElementById('slider-time').textContent })");

async function caughtUp(page) {
  await page.waitFor("spareAt !== null && spareAt.index === gameRecord.entries.length",
    "the spare engine caught up with the game");
}

// The slider at `time`, from the snapshots, and again replayed from the game's start.
async function compareAt(page, time) {
  await page.evaluate("showAt(" + time + ").then(() => true)");
  const fromSnapshot = await shown(page);
  await page.evaluate("dropSnapshots(spareForSlider.engine, () => true); spareAt = null; " +
    "showAt(" + time + ").then(() => true)");
  const fromStart = await shown(page);
  require_(fromSnapshot.time === fromStart.time, "at " + time + ": " + fromSnapshot.time +
    " from a snapshot, " + fromStart.time + " from the start");
  require_(fromSnapshot.state === fromStart.state, "the state at " + time +
    " differs from a snapshot:\n" + fromSnapshot.state + "\nfrom the start:\n" + fromStart.state);
  require_(fromSnapshot.map === fromStart.map, "the map at " + time + " differs from a snapshot");
  await page.evaluate("catchUp(), true");
  await caughtUp(page);
}

onServedPage(pageFolder, async (page, origin) => {
  await page.goTo(origin + "?explain=0");
  const siege = fs.readFileSync(siegeFile, "latin1").split("\n").filter((line) => line !== "");
  for (const line of [...siege, ":advance 45000", "file mine", "save grp", ":save half",
    "spwn 1", ":advance 37000", "meteor 0", ":load half", ":advance 21000"]) {
    await page.type(line);
  }
  await caughtUp(page);
  const kept = await page.evaluate("snapshots.length");
  require_(kept >= 8, "the spare engine kept only " + kept + " snapshots of 103,000 ticks");

  // Inside the first :advance, inside the second, and after the :load took the time back.
  for (const time of [0, 12345, 45000, 61234, 50000, 66000]) await compareAt(page, time);

  // At the game's end the slider shows the game itself.
  await page.evaluate("showAt(66000).then(() => true)");
  const end = await shown(page);
  const game = await page.evaluate("engine.ccall('kestraneState', 'string', [], [])" +
    ".replace(/^ {2}/gm, '')");
  require_(end.state === game, "the slider at the end shows another state than the game's:\n" +
    end.state + "\nthe game's:\n" + game);

  // A drag: forty moves at once; only the newest waiting one is shown after the one running.
  const drag = await page.evaluate(`(async () => {
    let moves = 0;
    const shownAt = showAt;
    showAt = (...args) => { moves++; return shownAt(...args); };
    for (let i = 1; i <= 40; i++) {
      timeSlider.value = String(i * 1500);
      timeSlider.dispatchEvent(new Event('input'));
    }
    while (seeking) await new Promise((resolve) => setTimeout(resolve, 10));
    showAt = shownAt;
    return { moves, time: document.getElementById('slider-time').textContent };
  })()`);
  require_(drag.moves <= 3, "a drag of 40 moves showed " + drag.moves + " of them");
  require_(drag.time === "time 60000 of 66000", "the drag ends at " + drag.time);

  // A typed line: the snapshots before it stand, and the spare engine catches up from there.
  const before = await page.evaluate("snapshots.map((snapshot) => snapshot.id).join(',')");
  await page.type("grp 3 LP2");
  await caughtUp(page);
  const after = await page.evaluate("snapshots.map((snapshot) => snapshot.id).join(',')");
  require_(after.startsWith(before), "a typed line dropped snapshots: " + before + " then " + after);

  // A trace longer than the page keeps: the last lines shown, the earlier ones counted.
  await page.type(":advance 400000");
  const trace = await page.evaluate("({ lines: document.getElementById('trace').textContent" +
    ".split('\\n').length, earlier: document.querySelector('#trace .earlier-lines')?.textContent })");
  // The calls of the page's :init, folded, come on top of the lines kept.
  require_(trace.lines <= 3500, "the page holds " + trace.lines + " lines of trace");
  require_(/^… \d+ earlier lines/.test(trace.earlier || ""), "no count of the earlier lines: " +
    trace.earlier);
}).then(() => {
  console.log("slider test passed");
  process.exit(0);
}, (error) => {
  console.error("slider test: " + error.message);
  process.exit(1);
});
