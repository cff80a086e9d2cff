// "Download as scenario": the game's record (game_record.js) as a .kscn file that `kestrane-sim
// --script` replays with the page's trace: `:init` when the page started the game, each file as a
// line first read it written by a `:file` block before that line, and each line as the engine got
// it, in UTF-8. A line that a scenario would read otherwise (one holding a line end) is written
// as the `:chat 0 "..."` that gives the module the same text; a directive the page refused, which
// changed nothing, becomes a comment, so that no line of the game turns into another directive.
"use strict";

const textBytes = new TextEncoder();

// A scenario line of C-escaped text: line ends and other control bytes made visible.
function escapedText(text) {
  const escapes = { "\"": "\\\"", "\\": "\\\\", "\t": "\\t", "\r": "\\r", "\n": "\\n" };
  let escaped = "";
  for (const byte of textBytes.encode(text)) {
    const char = String.fromCharCode(byte);
    if (char in escapes) escaped += escapes[char];
    else if (byte < 0x20 || byte === 0x7f) escaped += "\\x" + byte.toString(16).padStart(2, "0");
    else escaped += char;
  }
  // Bytes above 0x7E pass as they are: the string goes back to UTF-8 below.
  return new TextDecoder().decode(Uint8Array.from(escaped, (c) => c.charCodeAt(0)));
}

// The scenario lines that replay a line of the record.
function scenarioLines(entry) {
  if (entry.refused) return ["# the page refused: " + escapedText(entry.sent)];
  if (!/[\r\n]/.test(entry.sent)) return [entry.sent];
  if (!entry.sent.startsWith(":")) return [":chat 0 \"" + escapedText(entry.sent) + "\""];
  return ["# a directive holding a line end cannot be replayed: " + escapedText(entry.sent)];
}

// The `:file` block that writes `bytes` as they are, or null when no block can: line ends that are
// not all LF or all CR LF, or a line ":end", which would end the block. Parts of the scenario's
// bytes, the file's lines as they are.
function fileBlock(path, bytes) {
  const text = bytesToText(bytes);
  const crlf = text.includes("\r\n");
  const body = crlf ? text.replace(/\r\n/g, "\n") : text;
  if (body.includes("\r")) return null;
  const ended = body.endsWith("\n");
  const lines = body === "" ? [] : (ended ? body.slice(0, -1) : body).split("\n");
  if (lines.includes(":end")) return null;
  const options = (crlf ? " crlf" : "") + (ended || lines.length === 0 ? "" : " nonl");
  const start = textBytes.encode(":file " + path + options + "\n");
  const content = Uint8Array.from(lines.map((line) => line + "\n").join(""), (c) => c.charCodeAt(0));
  return [start, content, textBytes.encode(":end\n")];
}

// The scenario's bytes.
function scenarioBytes() {
  const parts = [textBytes.encode("# The game as the playground played it: kestrane-sim --build " +
    gameRecord.build + " --script FILE\n")];
  if (gameRecord.started) parts.push(textBytes.encode(":init\n"));
  for (const entry of gameRecord.entries) {
    if (entry.kind === "line") {
      parts.push(textBytes.encode(scenarioLines(entry).map((line) => line + "\n").join("")));
    } else if (entry.bytes === null) {
      parts.push(textBytes.encode("# " + entry.path + " is not there from here on\n"));
    } else {
      parts.push(...(fileBlock(entry.path, entry.bytes) ||
        [textBytes.encode("# " + entry.path + " cannot be written here\n")]));
    }
  }
  const whole = new Uint8Array(parts.reduce((length, part) => length + part.length, 0));
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return whole;
}

// The link's file is made when it is clicked: the game as it stands then.
document.getElementById("download-scenario").addEventListener("click", (event) => {
  const link = event.currentTarget;
  if (link.href.startsWith("blob:")) URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob([scenarioBytes()]));
  link.download = gameRecord.build + "_game.kscn";
});
