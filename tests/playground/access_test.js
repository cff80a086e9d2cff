// The playground page for every player, in headless Chromium: axe-core (WCAG 2.2 AA and best
// practice) at the start, after a check with findings and after a game with the slider moved, at
// 1280x800, on a phone (390x844, touch) and at 200% zoom; a walk through the page by keyboard
// alone; no element wider than the screen; every control big enough to hit.
//   node access_test.js PAGE_FOLDER
// Checks: axe finds nothing in any of those states; Tab from the top reaches every control in the
// page's order, each with a visible outline, the console line left by Tab on an empty line and by
// Escape, and Tab completing only where there is a word to complete; Enter and Space work each
// kind of control (a finding moves the editor to its line and says its findings there); on the
// phone and zoomed the panels stack with nothing cut or scrolled sideways, and every control is
// at least 24x24 CSS px; on the phone a finger drags the slider.
"use strict";
const fs = require("fs");
const { onServedPage } = require("./browser_page.js");

const [pageFolder] = process.argv.slice(2);
const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
const axeTags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"];

function require_(condition, message) {
  if (!condition) throw new Error(message);
}

// Every control a person can reach, as shown: what the Tab walk must meet, in the page's order.
const controlsExpression = `[...document.querySelectorAll(
    'a[href], button, input, select, textarea, summary, [tabindex]')]
  .filter((e) => !e.disabled && e.tabIndex >= 0 && e.getClientRects().length > 0 &&
    getComputedStyle(e).visibility !== 'hidden')`;
const describe = `((e) => e.id ? '#' + e.id : e.tagName.toLowerCase() +
  (e.getAttribute('aria-label') ? '[' + e.getAttribute('aria-label') + ']' : '') +
  ':' + e.textContent.trim().slice(0, 30))`;

async function axeViolations(page, where) {
  if (!await page.evaluate("typeof axe !== 'undefined'")) await page.evaluate(axeSource + ";0");
  const violations = await page.evaluate("axe.run(document, { runOnly: { type: 'tag', values: " +
    JSON.stringify(axeTags) + " } }).then((r) => r.violations.map((v) => v.id + ' (' + " +
    "v.nodes.slice(0, 4).map((n) => n.target.join(' ')).join(', ') + ')'))");
  require_(violations.length === 0, "axe " + where + ": " + violations.join("; "));
}

// No element reaches past the right edge of the screen, and the page does not scroll sideways.
async function nothingWider(page, where) {
  const wide = await page.evaluate(`[...document.querySelectorAll('body *')].filter((e) => {
      const r = e.getBoundingClientRect();
      return r.width > 0 && (r.right > innerWidth + 1 || r.left < -1);
    }).map(${describe}).slice(0, 5)
    .concat(document.documentElement.scrollWidth > innerWidth ? ['the page scrolls sideways'] : [])`);
  require_(wide.length === 0, where + ": wider than the screen: " + wide.join(", "));
}

async function bigEnough(page, where) {
  const small = await page.evaluate(`${controlsExpression}.filter((e) => {
      const r = e.getBoundingClientRect();
      return r.width < 24 || r.height < 24;
    }).map((e) => ${describe}(e) + ' ' + Math.round(e.getBoundingClientRect().width) + 'x' +
      Math.round(e.getBoundingClientRect().height))`);
  require_(small.length === 0, where + ": controls under 24x24 px: " + small.join(", "));
}

// The ready file wave_drill.txt with a line the module refuses, checked.
async function checkWithFindings(page) {
  await page.openInEditor("wave_drill.txt");
  await page.waitFor("document.getElementById('file-text').value.length > 0", "wave_drill.txt");
  const text = await page.evaluate("document.getElementById('file-text').value");
  await page.fill("#file-text", text.replace("\ngrp 0 LP3\n", "\ngrp 0 LP3 \n"));
  await page.click("#check-file");
  await page.waitFor("document.querySelector('#check-list li.refused button')", "the check's findings");
}

// A few lines played, then the slider moved back by the keyboard.
async function gameWithSliderMoved(page) {
  for (const line of ["grp 0 LP3", "grp 1 AT2", "loc 0 40,60 2", "spwn 0", ":advance 1200"]) {
    await page.type(line);
  }
  await page.evaluate("document.getElementById('time-slider').focus()");
  await page.press("Home");
  await page.waitFor("document.getElementById('slider-time').textContent.startsWith('time 0 of')",
    "the slider moved to time 0");
}

// A finger drags the slider from its start to its end: the map and state follow.
async function sliderByTouch(page) {
  const box = await page.evaluate("(() => { const e = document.getElementById('time-slider'); " +
    "e.scrollIntoView({ block: 'center' }); const r = e.getBoundingClientRect(); " +
    "return { left: r.left, right: r.right, y: r.top + r.height / 2 }; })()");
  const touch = (type, x) => page.send("Input.dispatchTouchEvent",
    { type, touchPoints: type === "touchEnd" ? [] : [{ x, y: box.y }] });
  await touch("touchStart", box.left + 2);
  for (let step = 1; step <= 10; step++) {
    await touch("touchMove", box.left + 2 + (box.right - box.left) * step / 10);
  }
  await touch("touchEnd");
  await page.waitFor("/^time (\\d+) of \\1$/.test(document.getElementById('slider-time').textContent)",
    "the slider dragged by a finger to the end");
}

// Tab from the top of the page until the focus comes round again: answers the controls met.
async function tabWalk(page) {
  await page.evaluate("document.activeElement.blur(); document.body.tabIndex = -1; " +
    "document.body.focus(); document.body.removeAttribute('tabindex')");
  const met = [];
  for (let step = 0; step < 200; step++) {
    await page.press("Tab");
    const now = await page.evaluate(`(() => {
      const e = document.activeElement;
      const style = getComputedStyle(e);
      const index = ${controlsExpression}.indexOf(e);
      return { index, name: ${describe}(e),
        outlined: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
    })()`);
    if (now.name.startsWith("body:")) continue;  // past the last control, before the first
    if (met.length > 0 && now.index === met[0].index) break;
    met.push(now);
  }
  return met;
}

async function keyboardWalk(page) {
  const controls = await page.evaluate(controlsExpression + ".map(" + describe + ")");
  const met = await tabWalk(page);
  const outside = met.filter((control) => control.index < 0).map((control) => control.name);
  require_(outside.length === 0, "Tab reached what is no control: " + outside.join(", "));
  const order = met.map((control) => control.index);
  require_(order.every((index, at) => at === 0 || index > order[at - 1]),
    "Tab does not follow the page's order: " + met.map((control) => control.name).join(" > "));
  const missed = controls.filter((name, index) => !order.includes(index));
  require_(missed.length === 0, "Tab never reaches " + missed.join(", "));
  const unmarked = met.filter((control) => !control.outlined).map((control) => control.name);
  require_(unmarked.length === 0, "no visible focus on " + unmarked.join(", "));
  require_(met.some((control) => control.name === "#line"), "Tab passes the console line by");

  // Shift+Tab goes back from the empty console line; Escape leaves a line with text.
  await page.evaluate("document.getElementById('line').focus()");
  await page.press("Tab", true);
  require_(await page.evaluate("document.activeElement.closest('#trace') !== null"),
    "Shift+Tab on the console line does not go back to the trace");
  await page.evaluate("document.getElementById('line').focus()");
  await page.send("Input.insertText", { text: "grp 0 " });
  await page.press("Escape");
  require_(await page.evaluate("document.activeElement.id") !== "line", "Escape stays in the console line");
  // Tab still completes where a word can be extended, and then keeps the focus.
  await page.fill("#line", ":sh");
  await page.press("Tab");
  require_(await page.evaluate("document.activeElement.id + ' ' + document.getElementById('line').value")
    === "line :show ", "Tab no longer completes :sh");
  await page.fill("#line", "");
}

// Focuses the control of `selector` (a function of the page picking it) and presses `key` there.
async function pressOn(page, pick, key) {
  await page.evaluate("(" + pick + ").focus()");
  await page.press(key);
}

async function enterAndSpace(page) {
  await page.send("Browser.setDownloadBehavior", { behavior: "deny" }).catch(() => {});
  const finding = "document.querySelector('#check-list li.refused button')";
  await pressOn(page, finding, "Enter");
  const line = await page.evaluate("document.querySelector('#check-list li.refused').dataset.line");
  await page.waitFor("document.getElementById('line-findings').textContent.startsWith('Line " +
    line + ":')", "the findings of line " + line + " under the editor");
  require_(await page.evaluate("document.activeElement.id") === "file-text",
    "Enter on a finding leaves the editor where it was");
  await pressOn(page, "document.getElementById('strict')", "Space");
  require_(await page.evaluate("document.getElementById('strict').checked"), "Space does not tick a box");
  await pressOn(page, "document.getElementById('share')", "Enter");
  await page.waitFor("document.getElementById('share-address').value.includes('#game=')", "Share by Enter");
  await pressOn(page, "document.getElementById('download-scenario')", "Enter");
  await page.waitFor("document.getElementById('download-scenario').href.startsWith('blob:')",
    "Download by Enter");
  await pressOn(page, "document.querySelector('#trace summary')", "Enter");
  require_(await page.evaluate("document.querySelector('#trace details').open"),
    "Enter does not unfold the calls of :init");
  await pressOn(page, "document.getElementById('slider-play')", "Space");
  await page.waitFor("document.getElementById('slider-play').textContent === 'Play'",
    "Play by Space playing to the end");
  await pressOn(page, "document.querySelector('#file-list button')", "Space");
  await page.waitFor("document.getElementById('file-name').value !== ''", "edit by Space");
  await pressOn(page, "document.getElementById('new-file')", "Enter");
  await page.waitFor("document.getElementById('file-name').value === ''", "New by Enter");
  await pressOn(page, "document.getElementById('new-game')", "Space");
  await page.waitFor("document.getElementById('status').textContent.startsWith('ready') && " +
    "document.getElementById('time-slider').max === '0'", "New game by Space");
}

// At each size: axe at the start, after a check with findings and after a game with the slider
// moved (on the phone by a finger too); the layout and the controls' size on the last.
const sizes = [
  { name: "1280x800", metrics: { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false } },
  { name: "a phone (390x844, touch)", touch: true,
    metrics: { width: 390, height: 844, deviceScaleFactor: 3, mobile: true } },
  // 1280x800 at 200%: the page lays out 640x400 CSS px.
  { name: "200% zoom", metrics: { width: 640, height: 400, deviceScaleFactor: 2, mobile: false } },
];

async function main() {
  await onServedPage(pageFolder, async (page, origin) => {
    await page.answerDialogs(true);
    for (const { name, metrics, touch } of sizes) {
      await page.send("Emulation.setDeviceMetricsOverride", metrics);
      await page.send("Emulation.setTouchEmulationEnabled", { enabled: touch === true });
      await page.goTo(origin);
      await axeViolations(page, "at the start, " + name);
      await nothingWider(page, "at the start, " + name);
      await checkWithFindings(page);
      await axeViolations(page, "after a check with findings, " + name);
      if (metrics.width === 1280) await keyboardWalk(page);
      await gameWithSliderMoved(page);
      if (touch) await sliderByTouch(page);
      await axeViolations(page, "after a game with the slider moved, " + name);
      await nothingWider(page, name);
      await bigEnough(page, name);
      if (metrics.width === 1280) await enterAndSpace(page);
    }
  });
  console.log("access: axe finds nothing at three sizes in three states, the keyboard reaches " +
    "and works every control with the focus shown, nothing wider than the screen, no control " +
    "under 24x24 px");
}

main().catch((error) => {
  console.error(error.stack || error.message);
  process.exit(1);
});
