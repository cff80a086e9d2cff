// The command-file editor of the playground page: open a kept command file, change it, save it
// back, start a new one, and check it as `kestrane-sim --check` does, with each report, hint and
// warning shown at its line. Uses the page's engine, command folder and file list
// (playground.js).
"use strict";

const nameInput = document.getElementById("file-name");
const textArea = document.getElementById("file-text");
const gutter = document.getElementById("gutter");
const editorStatus = document.getElementById("editor-status");
const checkList = document.getElementById("check-list");

// The file open in the editor: its name in the command folder (empty for a new one), its text as
// last opened or saved, as the editor shows it and as it is kept, and whether it ends its lines
// with CR LF (kept so when it is saved).
const openFile = { name: "", savedText: "", keptText: "", crlf: false };
// The findings of the last check by line number, for the gutter's marks.
let marks = new Map();

function tellEditor(text, failed = false) {
  editorStatus.textContent = text;
  editorStatus.className = failed ? "failed" : "";
}

// The game reads its files byte by byte: each byte is one character here, so that any file
// opens and saves back unchanged.
function bytesToText(bytes) {
  let text = "";
  for (const byte of bytes) text += String.fromCharCode(byte);
  return text;
}

// The bytes of the editor's text with the open file's line ends, or null when the text holds a
// character that is no single byte.
function editorBytes() {
  const text = openFile.crlf ? textArea.value.replace(/\n/g, "\r\n") : textArea.value;
  const codes = Array.from(text, (character) => character.codePointAt(0));
  return codes.every((code) => code < 256) ? Uint8Array.from(codes) : null;
}

function unsavedChanges() {
  return textArea.value !== openFile.savedText;
}

function mayDropChanges() {
  return !unsavedChanges() ||
    confirm("Drop the changes to " + (openFile.name || "the new file") + "?");
}

// The typed file name, or null (said in the editor) when it cannot name a command file; a name
// without an extension gets .txt, as `load NAME` reads NAME.txt.
function typedFileName() {
  if (engine === null) {
    tellEditor("Wait until the game is ready.", true);
    return null;
  }
  let name = nameInput.value.trim();
  if (name === "") {
    tellEditor("Give the file a name first.", true);
    return null;
  }
  if (/[/\\]/.test(name) || name.startsWith(".")) {
    tellEditor("\"" + name + "\" is no file name of the command folder: " +
      "no folders, no leading dot.", true);
    return null;
  }
  if (!name.includes(".")) name += ".txt";
  nameInput.value = name;
  return name;
}

function openInEditor(name) {
  if (!mayDropChanges()) return;
  const text = bytesToText(engine.FS.readFile(commandFolder + "/" + name));
  openFile.name = name;
  openFile.crlf = text.includes("\r\n");
  openFile.keptText = text;
  textArea.value = text.replace(/\r\n/g, "\n");
  openFile.savedText = textArea.value;
  nameInput.value = name;
  clearCheck("");
  // The text box knows LF only, and the file keeps CR LF when it had it: other line ends change.
  const ends = new Set(text.match(/\r\n|\r|\n/g));
  const changed = ends.size > 1 || ends.has("\r");
  tellEditor("Opened " + name + "." + (changed ? " Its line ends are not all LF or all CR LF: " +
    "Save ends each line with " + (openFile.crlf ? "CR LF." : "LF.") : ""));
}

function newFile() {
  if (!mayDropChanges()) return;
  Object.assign(openFile, { name: "", savedText: "", keptText: "", crlf: false });
  textArea.value = "";
  nameInput.value = "";
  clearCheck("");
  tellEditor("A new file: name it, write its lines, save it.");
  nameInput.focus();
}

async function saveFile() {
  const name = typedFileName();
  if (name === null) return;
  const path = commandFolder + "/" + name;
  if (name !== openFile.name && engine.FS.analyzePath(path).exists) {
    tellEditor(name + " is kept already: open it from the list to change it, " +
      "or choose another name.", true);
    return;
  }
  // A `save` line or a file from disk may have changed the open file since it was opened.
  const changedThere = name === openFile.name &&
    bytesToText(engine.FS.readFile(path)) !== openFile.keptText;
  if (changedThere && !confirm(name + " has changed since it was opened (a save line or a file " +
      "from disk): replace it with the text here?")) {
    tellEditor("Not saved: open " + name + " again to see it as it is now.", true);
    return;
  }
  const bytes = editorBytes();
  if (bytes === null) {
    tellEditor("Not saved: the game's files hold one byte a character, and the text has one " +
      "that is none (such as a typographic quote).", true);
    return;
  }
  engine.FS.writeFile(path, bytes);
  openFile.name = name;
  openFile.savedText = textArea.value;
  openFile.keptText = bytesToText(bytes);
  await sync(false);
  listFiles();
  tellEditor("Saved " + name +
    (name.endsWith(".txt") ? " (load " + name.slice(0, -4) + " runs it)." : "."));
}

// --- The check ---

// The check runs in a worker with an engine of its own (check_worker.js), started for it and
// dropped after it, as a native check is a process of its own: the game being played stays as it
// is, and the page goes on while a long look-ahead runs. It sees the kept command files (for
// `load` lines), with the editor's text in place of its file; what its `save` lines write is
// dropped with it. While it runs, the Check button stops it.
const checkButton = document.getElementById("check-file");
let checkWorker = null;

function endCheck() {
  if (checkWorker !== null) checkWorker.terminate();
  checkWorker = null;
  checkButton.textContent = "Check";
}

async function checkFile() {
  if (checkWorker !== null) {
    endCheck();
    tellEditor("The check stopped.");
    return;
  }
  const name = typedFileName();
  if (name === null) return;
  const bytes = editorBytes();
  if (bytes === null) {
    tellEditor("Cannot check: the text has a character that is no single byte.", true);
    return;
  }
  const advance = tickCount("look-ahead");
  tellEditor("Checking " + name + (advance > 0 ? ", looking ahead " + advance + " ticks" : "") +
    "… (Stop check ends it)");
  // The kept files as [path, bytes], gathered by the copy that fills a folder.
  const files = [];
  copyFiles(engine.FS, commandFolder, {
    analyzePath: () => ({ exists: false }),
    mkdirTree() {},
    writeFile: (path, data) => files.push([path, data]),
  }, commandFolder);
  files.push([commandFolder + "/" + name, bytes]);
  checkButton.textContent = "Stop check";
  const worker = await startCheck(files, "fl_file/" + name, {
    strict: document.getElementById("strict").checked ? 1 : 0, advance, defend: tickCount("defend"),
  }, (answer, printed) => {
    if (checkWorker !== worker) return;
    endCheck();
    showCheck(answer, printed);
  }, (message) => {
    if (checkWorker !== worker) return;
    endCheck();
    tellEditor("The check failed: " + message, true);
  });
  checkWorker = worker;
}

// A check in a worker of its own (check_worker.js) of `fileName` under the game folder among
// `files` ([path, bytes]), with `settings` { strict, advance, defend }: `answered(answer,
// printed)` gets what kestraneCheck answers, `failed(message)` an error. Answers the worker,
// which terminate() stops.
async function startCheck(files, fileName, settings, answered, failed) {
  const build = buildChoice.value;
  const wasm = await compileEngine(build);
  const worker = new Worker("check_worker.js");
  worker.onmessage = ({ data: { answer, printed } }) => answered(answer, printed);
  worker.onerror = (event) => failed(event.message);
  worker.postMessage({ build, wasm, files, gameFolder, fileName, ...settings });
  return worker;
}

// The ticks typed into the field `id`: a whole number from 0 up, 0 for anything else.
function tickCount(id) {
  const ticks = Number(document.getElementById(id).value);
  return Number.isInteger(ticks) && ticks > 0 ? Math.min(ticks, 2147483647) : 0;
}

// Lays the check's answer ("STATUS", then "KIND\tLINE\tTEXT" a finding) out in the list and as
// marks beside the lines; what the engine printed besides (an error) joins the list.
function showCheck(answer, printed) {
  const [statusLine, ...rows] = answer.replace(/\n$/, "").split("\n");
  const status = Number(statusLine);
  const findings = rows.map((row) => {
    const [kind, line, ...text] = row.split("\t");
    return { kind, line: Number(line), text: text.join("\t") };
  });
  clearCheck(checkSummary(status, findings));
  editorStatus.className = status === 0 ? "" : "failed";
  for (const text of printed) addFinding("error", 0, text);
  for (const { kind, line, text } of findings) addFinding(kind, line, text);
  drawGutter();
}

// The exit status with what it means for this file, as a script calling --check reads it.
function checkSummary(status, findings) {
  const lines = (kind) => new Set(findings.filter((f) => f.kind === kind).map((f) => f.line)).size;
  const counted = (count) => count + (count === 1 ? " line" : " lines");
  const refused = lines("refused");
  const warned = lines("warning") > 0 ? "warnings at " + counted(lines("warning")) : "";
  const warnings = warned ? ", " + warned : "";
  const wrong = findings.find((finding) => finding.kind === "wrong-scenario");
  const meaning =
    status === 3 ? "the module ended the process (a refused saved game)"
    : wrong ? "the scenario is wrong at line " + wrong.line + "; nothing after it ran"
    : refused > 0 ? counted(refused) + " refused" + warnings
    : status === 1 && warned ? warned + ", and warnings fail"
    : status === 1 ? "the file could not be checked"
    : "nothing refused" + warnings;
  return "exit status " + status + ": " + meaning;
}

// A finding of a line is a button that moves the editor to that line, by keyboard as by mouse.
function addFinding(kind, line, text) {
  const item = document.createElement("li");
  item.className = kind;
  if (line > 0) {
    item.dataset.line = line;
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = text;
    button.addEventListener("click", () => selectLine(line));
    item.appendChild(button);
    const mark = marks.get(line) || { kind: "warned", texts: [] };
    if (kind === "refused" || kind === "wrong-scenario") mark.kind = "refused";
    mark.texts.push(text);
    marks.set(line, mark);
  } else {
    item.textContent = text;
  }
  checkList.appendChild(item);
}

function clearCheck(status) {
  marks = new Map();
  shownLineFindings = null;
  checkList.replaceChildren();
  tellEditor(status);
  drawGutter();
}

// The line numbers beside the text, those with findings marked and their findings as titles.
function drawGutter() {
  const count = textArea.value.split("\n").length;
  const part = document.createDocumentFragment();
  for (let line = 1; line <= count; line++) {
    const number = document.createElement("span");
    number.dataset.line = line;
    number.textContent = line;
    const mark = marks.get(line);
    if (mark) {
      number.className = mark.kind;
      number.title = mark.texts.join("\n");
    }
    part.appendChild(number);
  }
  gutter.replaceChildren(part);
  gutter.scrollTop = textArea.scrollTop;
  showLineFindings();
}

// The findings of the line the cursor is on, under the editor: what the gutter's marks say on
// hovering, for the keyboard and for screen readers too.
const lineFindings = document.getElementById("line-findings");
let shownLineFindings = null;

function showLineFindings() {
  const line = textArea.value.slice(0, textArea.selectionStart).split("\n").length;
  const mark = marks.get(line);
  const text = mark ? "Line " + line + ": " + mark.texts.join(" ") : "";
  if (text !== shownLineFindings) lineFindings.textContent = shownLineFindings = text;
}

function selectLine(line) {
  const lines = textArea.value.split("\n");
  const start = lines.slice(0, line - 1).reduce((length, text) => length + text.length + 1, 0);
  textArea.focus();
  textArea.setSelectionRange(start, start + (lines[line - 1] || "").length);
}

textArea.addEventListener("input", () => {
  if (marks.size > 0 || checkList.children.length > 0) clearCheck("Changed since the check.");
  else drawGutter();
});
textArea.addEventListener("scroll", () => { gutter.scrollTop = textArea.scrollTop; });
for (const event of ["keyup", "mouseup", "focus", "select"]) {
  textArea.addEventListener(event, showLineFindings);
}
// A line number tapped or clicked selects its line (and so shows its findings).
gutter.addEventListener("click", (event) => {
  const line = Number(event.target.dataset.line);
  if (line > 0) selectLine(line);
});
document.getElementById("new-file").addEventListener("click", newFile);
document.getElementById("save-file").addEventListener("click", () =>
  saveFile().catch((error) => tellEditor("Not saved: " + error.message, true)));
checkButton.addEventListener("click", () =>
  checkFile().catch((error) => tellEditor("The check failed: " + error.message, true)));
drawGutter();
