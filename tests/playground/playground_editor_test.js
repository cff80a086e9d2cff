// The playground page's console keys, command-file editor, check and saved games in headless
// Chromium, served from 127.0.0.1 and used as a person uses them; the page is opened again in the
// same browser profile wherever something must outlive a reload.
//   node playground_editor_test.js PAGE_FOLDER
// Checks: Tab completes and lists, Up and Down walk the history; a new file and a change to it
// are still there after each reload and `load` runs them; a check marks the refused line and the
// warned one, and no line beside them, leaving the game being played as it was, a look-ahead
// marks the `load` line behind a loaded file's timer, and a long one runs while the game goes
// on until Stop check ends it; unsaved text
// goes only when the person agrees, and so does a kept file replaced from disk or by the editor
// after it changed there; a file's CR LF line ends and its bytes above 127 stay; `:save`, reload,
// `:load` gives the saved game back.
"use strict";
const fs = require("fs");
const path = require("path");
const { onServedPage } = require("./browser_page.js");

const [pageFolder] = process.argv.slice(2);

function require_(condition, message) {
  if (!condition) throw new Error(message);
}

const inputValue = (page) => page.evaluate("document.getElementById('line').value");

async function consoleKeys(page) {
  await page.evaluate("document.getElementById('line').focus()");
  const cases = [
    // typed, shown in the console line after Tab
    [":sh", ":show "],
    ["t", ":show t"],  // three completions: the line stays, the trace lists them
    // A line that may end gets no blank (it would change what the game does); a second Tab adds it.
    ["r", ":show triggers"],
    ["", ":show triggers "],
  ];
  for (const [typed, expected] of cases) {
    if (typed) await page.send("Input.insertText", { text: typed });
    await page.press("Tab");
    require_(await inputValue(page) === expected,
      "Tab after " + JSON.stringify(typed) + " shows " + JSON.stringify(await inputValue(page)));
  }
  require_((await page.trace()).endsWith("timeline  triggers  time\n"), "Tab does not list :show's t-words");
  await page.fill("#line", "");
  await page.send("Input.insertText", { text: "load wave" });
  await page.press("Tab");
  // A command file's name takes the rest of the line: no blank after it.
  require_(await inputValue(page) === "load wave_drill", "Tab does not complete a kept file name");

  await page.fill("#line", "");
  await page.type("grp 0 LP3");
  await page.type(":show time");
  const walk = [["ArrowUp", ":show time"], ["ArrowUp", "grp 0 LP3"], ["ArrowUp", "grp 0 LP3"],
    ["ArrowDown", ":show time"], ["ArrowDown", ""]];
  for (const [key, expected] of walk) {
    await page.press(key);
    require_(await inputValue(page) === expected,
      key + " shows " + JSON.stringify(await inputValue(page)) + ", not " + JSON.stringify(expected));
  }
}

// Text typed at the end of the editor's text.
async function typeAtEnd(page, text) {
  await page.evaluate("(t => { t.focus(); t.setSelectionRange(t.value.length, t.value.length); })" +
    "(document.getElementById('file-text'))");
  await page.send("Input.insertText", { text });
}

async function save(page) {
  await page.click("#save-file");
  await page.waitFor("document.getElementById('editor-status').textContent.startsWith('Saved')",
    "the file saved");
}

async function stateAfterLoading(page, name) {
  await page.type("load " + name);
  await page.type(":show state");
  return (await page.trace()).split("\nload " + name + "\n").pop();
}

async function editAndReload(page, origin) {
  await page.click("#new-file");
  await page.fill("#file-name", "drill");
  await page.fill("#file-text", "grp 5 LP3\n");
  await save(page);
  require_(await page.evaluate("document.getElementById('file-name').value") === "drill.txt",
    "a name without extension is not given .txt");

  await page.goTo(origin);
  require_((await page.files()).includes("drill.txt"), "a new file is lost on reload");
  await page.openInEditor("drill.txt");
  require_(await page.evaluate("document.getElementById('file-text').value") === "grp 5 LP3\n",
    "the reopened file does not show its text");
  await typeAtEnd(page, "grp 6 AT2\n");
  await save(page);

  await page.goTo(origin);
  const state = await stateAfterLoading(page, "drill");
  require_(state.includes("\n  grp 5 LP3\n") && state.includes("\n  grp 6 AT2\n"),
    "the edited file does not run as saved after a reload:\n" + state);

  // A name that is kept already is not overwritten by a new file.
  await page.click("#new-file");
  await page.fill("#file-name", "drill.txt");
  await page.fill("#file-text", "noop\n");
  await page.click("#save-file");
  await page.waitFor("document.getElementById('editor-status').textContent.includes('kept already')",
    "the refusal to overwrite drill.txt");

  // Unsaved text goes only when the person agrees to drop it.
  const text = () => page.evaluate("document.getElementById('file-text').value");
  await page.answerDialogs(false);
  await page.click("#new-file");
  require_(page.dialogs.length === 1 && await text() === "noop\n",
    "unsaved text is dropped without asking");
  await page.answerDialogs(true);
  await page.click("#new-file");
  require_(page.dialogs.length === 2 && await text() === "", "agreed, the unsaved text stays");
}

// Files opened and saved again keep their bytes: CR LF line ends, a byte above 127, and say when
// their line ends cannot all be kept.
async function bytesKept(page, profile) {
  const cases = [
    // file, its bytes, the note when opened, the bytes after a line is added and saved
    ["crlf.txt", "grp 1 LP1\r\nnoop caf\xe9\r\n", false, "grp 1 LP1\r\nnoop caf\xe9\r\ngrp 2 LP2\r\n"],
    ["mixed.txt", "grp 1 LP1\r\nnoop\n", true, "grp 1 LP1\r\nnoop\r\ngrp 2 LP2\r\n"],
  ];
  for (const [name, bytes, noted, saved] of cases) {
    const file = path.join(profile, name);
    fs.writeFileSync(file, Buffer.from(bytes, "latin1"));
    await page.upload(file);
    await page.openInEditor(name);
    const note = await page.evaluate("document.getElementById('editor-status').textContent");
    require_(note.includes("not all LF") === noted, name + " opens with: " + note);
    await typeAtEnd(page, "grp 2 LP2\n");
    await save(page);
    const kept = await page.evaluate("Array.from(engine.FS.readFile('/game/fl_file/" + name +
      "'), (byte) => String.fromCharCode(byte)).join('')");
    require_(kept === saved, name + " is kept as " + JSON.stringify(kept));
  }
}

// A kept file is replaced by one from disk, or by the editor's text after it changed there, only
// when the person agrees.
async function replacingKeptFiles(page, profile) {
  const kept = () => page.evaluate(
    "new TextDecoder().decode(engine.FS.readFile('/game/fl_file/drill.txt'))");
  const fromDisk = path.join(profile, "drill.txt");
  fs.writeFileSync(fromDisk, "grp 4 LP1\n");
  const upload = () => page.upload(fromDisk);
  await page.openInEditor("drill.txt");
  const opened = await kept();
  await typeAtEnd(page, "grp 9 LP1\n");
  const cases = [
    // agreed, what happens, the kept text after it
    [false, upload, opened],
    [true, upload, "grp 4 LP1\n"],
    [false, () => page.click("#save-file"), "grp 4 LP1\n"],
    [true, () => save(page), await page.evaluate("document.getElementById('file-text').value")],
  ];
  for (const [agreed, act, expected] of cases) {
    const asked = page.dialogs.length;
    await page.answerDialogs(agreed);
    await act();
    require_(page.dialogs.length === asked + 1 && await kept() === expected,
      (agreed ? "agreed" : "refused") + ", drill.txt holds " + JSON.stringify(await kept()) +
      " after " + (page.dialogs.length - asked) + " questions");
  }
}

// The check, as `kestrane-sim --check fl_file/drill.txt` prints it natively.
const checked = [
  "noop drill", "grp 0 LP3", "grp 0 lp3", "loc 0 40,60 2", "loc 1 300,20 2", "grp 1 AT2"];
const expectedFindings = [
  "fl_file/check_me.txt:3: grp 0 lp3: Format error: Invalid parameter list",
  "fl_file/check_me.txt:3: hint: unit letters are capitals: LP3, not lp3 (:help grp lists them)",
  "fl_file/check_me.txt:5: warning off-map: position 300,20 is off the map",
];

// Clicks Check; answers what the editor then says and each line's mark in the gutter.
async function check(page) {
  await page.click("#check-file");
  await page.waitFor("document.getElementById('editor-status').textContent.startsWith('exit status')",
    "the check's end");
  return {
    shown: await page.evaluate("document.getElementById('editor-status').textContent"),
    marks: await page.evaluate("[...document.querySelectorAll('#gutter span')].map(s => s.className)"),
  };
}

async function checkAtLines(page) {
  await page.type("grp 7 LP1");
  await page.type(":show state");
  const stateBefore = await page.evaluate("document.getElementById('state').textContent");

  await page.click("#new-file");
  await page.fill("#file-name", "check_me.txt");
  await page.fill("#file-text", checked.join("\n") + "\n");
  const { shown, marks } = await check(page);
  require_(shown === "exit status 1: 1 line refused, warnings at 1 line",
    "the check says: " + shown);
  const findings = await page.evaluate(
    "[...document.querySelectorAll('#check-list li')].map(li => li.textContent)");
  require_(JSON.stringify(findings) === JSON.stringify(expectedFindings),
    "the check's list differs from the native check:\n" + findings.join("\n"));
  const expectedMarks = ["", "", "refused", "", "warned", "", ""];
  require_(JSON.stringify(marks) === JSON.stringify(expectedMarks),
    "the gutter marks " + JSON.stringify(marks) + ", not " + JSON.stringify(expectedMarks));
  require_(await page.evaluate("document.querySelector('#gutter .refused').title")
    .then((title) => title.includes("Invalid parameter list") && title.includes("hint:")),
  "the refused line's mark does not carry its report and hint");

  require_(!(await page.files()).includes("check_me.txt"), "a check saved the file");

  // Fixed step by step: warnings alone fail only when warnings fail (as --strict).
  const warnedAt5 = ["", "", "", "", "warned", "", ""];
  const steps = [
    // replaced, with, warnings fail, status said, marks
    ["lp3", "LP3", false, "exit status 0: nothing refused, warnings at 1 line", warnedAt5],
    ["", "", true, "exit status 1: warnings at 1 line, and warnings fail", warnedAt5],
    ["300,20", "40,40", true, "exit status 0: nothing refused", ["", "", "", "", "", "", ""]],
  ];
  for (const [replaced, by, strict, said, marked] of steps) {
    await page.evaluate("(t => { t.value = t.value.replace(" + JSON.stringify(replaced) + ", " +
      JSON.stringify(by) + "); t.dispatchEvent(new Event('input')); })" +
      "(document.getElementById('file-text'))");
    await page.evaluate("document.getElementById('strict').checked = " + strict);
    const { shown, marks } = await check(page);
    require_(shown === said && JSON.stringify(marks) === JSON.stringify(marked),
      "after " + replaced + " -> " + by + " the check says " + JSON.stringify(shown) + " and marks " +
      JSON.stringify(marks));
  }

  // Scenarios: one that the module ends (a game never started) and one wrong at its line 2.
  const scenarios = [
    ["never_started.kscn", ":advance 1\n",
      "exit status 3: the module ended the process (a refused saved game)", ["", ""]],
    ["misspelt.kscn", ":init\n:advnce 1\n",
      "exit status 1: the scenario is wrong at line 2; nothing after it ran", ["", "refused", ""]],
  ];
  for (const [name, text, said, marked] of scenarios) {
    await page.click("#new-file");
    await page.fill("#file-name", name);
    await page.fill("#file-text", text);
    const { shown, marks } = await check(page);
    require_(shown === said && JSON.stringify(marks) === JSON.stringify(marked),
      name + ": the check says " + JSON.stringify(shown) + " and marks " + JSON.stringify(marks));
  }

  await lookAhead(page);
  await lookAheadIntoALoadedFile(page);

  await page.type(":show state");
  require_(await page.evaluate("document.getElementById('state').textContent") === stateBefore,
    "the checks changed the game being played");
}

// The check looks ahead as --advance does: a wave every 100 ticks fills the 30 fight-group
// slots by 3000, and the wave at 3100 is refused at its time line; with each wave destroyed
// 1000 ticks after it came (as --defend 1000) nothing is.
async function lookAhead(page) {
  await page.click("#new-file");
  await page.fill("#file-name", "waves.txt");
  await page.fill("#file-text", "grp 0 LP1\nloc 0 40,150\ntime 0 100 1 R\n");
  await page.evaluate("document.getElementById('strict').checked = false");
  await page.evaluate("document.getElementById('look-ahead').value = '3150'");
  const ahead = await check(page);
  const findings = await page.evaluate(
    "[...document.querySelectorAll('#check-list li')].map(li => li.textContent)");
  require_(ahead.shown === "exit status 1: 1 line refused" &&
    JSON.stringify(ahead.marks) === JSON.stringify(["", "", "refused", ""]) &&
    findings[0] === "fl_file/waves.txt:3: time 0 100 1 R: at time 3100: Logic error: Buffer overflow",
  "the look-ahead says " + JSON.stringify(ahead.shown) + " and lists\n" + findings.join("\n"));
  await page.evaluate("document.getElementById('defend').value = '1000'");
  const defended = await check(page);
  require_(defended.shown === "exit status 0: nothing refused",
    "with the waves defended the look-ahead says " + JSON.stringify(defended.shown));

  // A look-ahead of 2147483647 ticks: the page goes on while the check runs, and the Check
  // button, now "Stop check", ends it.
  await page.evaluate("document.getElementById('look-ahead').value = '2147483647'");
  await page.click("#check-file");
  await page.waitFor("document.getElementById('check-file').textContent === 'Stop check'",
    "the long check running");
  const time = () => page.evaluate("engine.ccall('kestraneTime', 'number', [], [])");
  const before = await time();
  await page.type(":advance 5");
  require_(await time() === before + 5, "the game does not go on while the check runs");
  await page.click("#check-file");
  const stopped = await page.evaluate("document.getElementById('editor-status').textContent + '|' + " +
    "document.getElementById('check-file').textContent");
  require_(stopped === "The check stopped.|Check", "Stop check does not end the check: " + stopped);
  await page.evaluate("document.getElementById('look-ahead').value = '0'");
  await page.evaluate("document.getElementById('defend').value = '0'");
}

// A timer that a loaded file sets up is told at the checked file's `load` line and at the
// loaded file's line, as natively; the gutter marks the `load` line.
async function lookAheadIntoALoadedFile(page) {
  await page.click("#new-file");
  await page.fill("#file-name", "inner.txt");
  await page.fill("#file-text", "grp 4 LP1\ntime 4 500 1 R\nreset loc\n");
  await save(page);
  await page.click("#new-file");
  await page.fill("#file-name", "outer.txt");
  await page.fill("#file-text", "loc 0 10,10\nload inner\nnoop a\nnoop b\n");
  await page.evaluate("document.getElementById('look-ahead').value = '1000'");
  const { shown, marks } = await check(page);
  const findings = await page.evaluate(
    "[...document.querySelectorAll('#check-list li')].map(li => li.textContent)");
  const refused = ": Logic error: External data required";
  const expected = [
    "fl_file/outer.txt:2: load inner",
    "fl_file/inner.txt:2: warning unset-location: no spawn location is set: time entry 4 will be " +
      "refused when it fires (loc 0 X,Y sets one)",
    "fl_file/outer.txt:2: load inner",
    "fl_file/inner.txt:2: time 4 500 1 R: at time 500" + refused,
    "fl_file/inner.txt:2: hint: no spawn location set: loc 0 X,Y first",
    "fl_file/outer.txt:2: load inner",
    "fl_file/inner.txt:2: time 4 500 1 R: at time 1000" + refused,
  ];
  require_(shown === "exit status 1: 1 line refused, warnings at 1 line" &&
    JSON.stringify(marks) === JSON.stringify(["", "refused", "", "", ""]) &&
    JSON.stringify(findings) === JSON.stringify(expected),
  "the look-ahead into inner.txt says " + JSON.stringify(shown) + ", marks " +
    JSON.stringify(marks) + " and lists\n" + findings.join("\n"));
  await page.evaluate("document.getElementById('look-ahead').value = '0'");
}

async function savedGameAfterReload(page, origin) {
  await page.type("grp 8 CC1");
  await page.type(":save beforereload");
  await page.goTo(origin);
  await page.type(":load beforereload");
  await page.type(":show state");
  const state = (await page.trace()).split("\n:load beforereload\n").pop();
  require_(state.includes("\n  grp 8 CC1\n") && !/^error/m.test(state),
    ":load after a reload does not give the saved game back:\n" + state);
}

async function main() {
  await onServedPage(pageFolder, async (page, origin, profile) => {
    await page.goTo(origin);
    await consoleKeys(page);
    await editAndReload(page, origin);
    await replacingKeptFiles(page, profile);
    await bytesKept(page, profile);
    await checkAtLines(page);
    await savedGameAfterReload(page, origin);
    console.log("playground editor: console keys, kept edits, the check at its lines and " +
      "saved games after a reload as expected");
  });
}

main().then(() => process.exit(0), (error) => {
  console.error("playground editor: " + error.message);
  process.exit(1);
});
