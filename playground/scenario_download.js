// "Download as scenario": the game so far as a .kscn file that `kestrane-sim --script` replays
// with the same trace: the command files as they stood when the game began, each written by a
// `:file` block, then `:init` when the page started the game, then each line typed since.
"use strict";

// The lines, each with the game time it began at (for the time slider).
const scenarioGame = { build: "", started: false, files: [], lines: [], times: [] };

// A new game begins: what it starts from is kept.
function beginScenario(FS, folder, build, started) {
  scenarioGame.build = build;
  scenarioGame.started = started;
  scenarioGame.lines = [];
  scenarioGame.times = [];
  scenarioGame.files = FS.readdir(folder).filter((name) => !name.startsWith("."))
    .filter((name) => FS.isFile(FS.stat(folder + "/" + name).mode)).sort()
    .map((name) => ({ name, text: bytesToText(FS.readFile(folder + "/" + name)) }));
}

function noteScenarioLine(line, time) {
  scenarioGame.lines.push(line);
  scenarioGame.times.push(time);
}

// The `:file` block that writes `text` as it is, or null when no block can: line ends that are
// not all LF or all CR LF, or a line ":end", which would end the block.
function fileBlock(name, text) {
  const crlf = text.includes("\r\n");
  const body = crlf ? text.replace(/\r\n/g, "\n") : text;
  if (body.includes("\r")) return null;
  const ended = body.endsWith("\n");
  const lines = body === "" ? [] : (ended ? body.slice(0, -1) : body).split("\n");
  if (lines.includes(":end")) return null;
  const options = (crlf ? " crlf" : "") + (ended || lines.length === 0 ? "" : " nonl");
  return [":file fl_file/" + name + options, ...lines, ":end"];
}

// The scenario's text; a file that no block can write is named in a comment.
function scenarioText() {
  const lines = ["# The game as the playground played it: kestrane-sim --build " +
    scenarioGame.build + " --script FILE"];
  for (const { name, text } of scenarioGame.files) {
    lines.push(...(fileBlock(name, text) || ["# fl_file/" + name + " cannot be written here"]));
  }
  if (scenarioGame.started) lines.push(":init");
  lines.push(...scenarioGame.lines);
  return lines.join("\n") + "\n";
}

// The link's file is made when it is clicked: the game as it stands then.
document.getElementById("download-scenario").addEventListener("click", (event) => {
  const link = event.currentTarget;
  if (link.href.startsWith("blob:")) URL.revokeObjectURL(link.href);
  const text = scenarioText();
  link.href = URL.createObjectURL(new Blob([Uint8Array.from(text, (c) => c.charCodeAt(0))]));
  link.download = scenarioGame.build + "_game.kscn";
});
