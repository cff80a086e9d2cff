// The playground page in headless Chromium, served from 127.0.0.1 and driven through the
// DevTools protocol as a person uses it: lines typed into the console line, Enter pressed, the
// page read as it shows itself.
//   node playground_test.js PAGE_FOLDER SOURCE_ROOT
// Checks: the demo typed line by line shows the native demo trace exactly; the command file it
// saves is still listed after the page is opened again in the same browser profile, and loads
// there; a file from disk joins them and runs, and a kept one downloads as it was saved; a
// refused saved game shows the trace's end and offers only a new game; the page's own :init is
// folded into one comment line, its calls shown on request.
"use strict";
const fs = require("fs");
const path = require("path");
const { onServedPage } = require("./browser_page.js");

const [pageFolder, sourceRoot] = process.argv.slice(2);

function require_(condition, message) {
  if (!condition) throw new Error(message);
}

async function main() {
  await onServedPage(pageFolder, async (page, origin, profile) => {
    // The demo as its script runs it: no game of the page's own and no "# ..." lines.
    await page.goTo(origin + "?explain=0&init=0");
    await page.playDemo(sourceRoot);
    require_((await page.files()).includes("tour.txt"), "the demo's tour.txt is not listed");
    // The state panel shows the state as `:show state` shows it, and none without a module.
    const panel = () => page.evaluate("document.getElementById('state').textContent");
    require_(await panel() === "", "the state panel shows a state after the module is unloaded");
    await page.type(":load tour");
    await page.type(":show state");
    const lastState = (await page.trace()).split("\n:show state\n").pop().replace(/^ {2}/gm, "");
    require_(lastState.includes("grp 0 LP3") && await panel() === lastState,
      "the state panel differs from :show state:\n" + await panel() + "\n---\n" + lastState);
    // The map panel draws the same game: the demo's two spawn locations and its vehicles.
    const map = await page.evaluate("document.querySelector('#map svg') ? " +
      "document.querySelector('#map svg').textContent : ''");
    require_(/\b2 spawn locations\b/.test(map) && /\b[1-9][0-9]* vehicles\b/.test(map),
      "the map panel does not show the demo's spawn locations and vehicles:\n" + map);

    // Opened again with the same profile: the saved command file is there and loads.
    await page.goTo(origin);
    require_((await page.files()).includes("tour.txt"), "tour.txt is lost when the page opens again");
    // The page's own :init is folded into one comment line, as the native console folds it; its
    // calls are one click away.
    const folded = await page.evaluate("(() => { const calls = document.querySelector('#trace details'); " +
      "return [calls ? calls.previousSibling.textContent : '', calls ? calls.open : null, " +
      "calls ? calls.textContent : '']; })()");
    const note = /\n# a new game is started \(:init, [0-9]+ lines of calls not shown; \?init=0 starts without one\)\n$/;
    require_(note.test(folded[0]) && !folded[0].includes("InitProc") && folded[1] === false &&
      folded[2].includes("CreateWallOrTube("),
      "the page's :init is not folded into one line with its calls on request: " + JSON.stringify(folded));
    await page.type("load tour");
    await page.type(":show state");
    const loaded = (await page.trace()).split("\nload tour\n").pop();
    require_(loaded.includes("\n  grp 0 LP3 ST2\n") && loaded.includes("\n  loc 1 120,80\n"),
      "loading tour.txt again does not rebuild the demo's groups and locations:\n" + loaded);

    // A file from disk joins the command files and runs; each one downloads as it is kept.
    const upload = path.join(profile, "upload.txt");
    fs.writeFileSync(upload, "grp 3 LP2\n");
    await page.upload(upload);
    await page.waitFor("[...document.querySelectorAll('#file-list a')].some(a => a.textContent === 'upload.txt')",
      "the uploaded file in the list");
    await page.type("load upload");
    await page.type(":show state");
    require_((await page.trace()).split("\nload upload\n").pop().includes("\n  grp 3 LP2\n"),
      "the uploaded file does not run");
    const downloaded = await page.evaluate("(async () => { const link = [...document.querySelectorAll('#file-list a')]" +
      ".find(a => a.textContent === 'tour.txt'); return link.download + '|' + await (await fetch(link.href)).text(); })()");
    require_(downloaded.startsWith("tour.txt|reset grp 0\ngrp 0 LP3\ngrp 0 ST2\nloc 0 40,60 2\n"),
      "tour.txt does not download as the demo saved it: " + JSON.stringify(downloaded));
    // A list drawn again gives back the addresses of the links it replaces.
    const replaced = await page.evaluate("document.querySelector('#file-list a').href");
    await page.type("file tour");
    await page.type("save loc");
    require_(await page.evaluate("fetch(" + JSON.stringify(replaced) + ").then(() => true, () => false)")
      === false, "a download link's bytes are still held after the list was drawn again");

    // A game never started: the version check refuses it and the module ends the process.
    await page.goTo(origin + "?init=0");
    await page.type(":advance 1");
    require_((await page.trace()).endsWith("  abort()\n"), "the trace does not end with the abort");
    require_(await page.evaluate("document.getElementById('line').disabled"),
      "the console line still takes lines after the module ended the process");
    require_((await page.evaluate("document.getElementById('status').textContent"))
      .includes("new game"), "the page does not offer a new game");
    await page.evaluate("document.getElementById('new-game').click()");
    await page.waitFor("document.getElementById('status').textContent.startsWith('ready')",
      "a new game");
    console.log("playground: the demo's trace, a kept command file and the abort as expected");
  });
}

main().then(() => process.exit(0), (error) => {
  console.error("playground: " + error.message);
  process.exit(1);
});
