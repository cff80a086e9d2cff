// The command-file editor's check, in a worker of its own: the page goes on while a long
// look-ahead runs, and dropping the worker ends the check. The page sends the deliverable, its
// compiled wasm, the command files as [path, bytes] and the check's settings; the worker answers
// what kestraneCheck answers and what the engine printed besides, and is dropped after it.
"use strict";

onmessage = async ({ data }) => {
  const { build, wasm, files, gameFolder, fileName, strict, advance, defend } = data;
  importScripts(build + ".js");
  const printed = [];
  const checker = await self["kestrane_" + build]({
    print: (text) => printed.push(text),
    printErr: (text) => printed.push(text),
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm));
      return {};
    },
  });
  for (const [path, bytes] of files) {
    checker.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
    checker.FS.writeFile(path, bytes);
  }
  checker.FS.chdir(gameFolder);
  let answer;
  try {
    answer = checker.ccall("kestraneCheck", "string", ["string", "number", "number", "number"],
      [fileName, strict, advance, defend]);
  } catch (error) {
    if (error.name !== "ExitStatus") throw error;
    answer = String(error.status);
  }
  postMessage({ answer, printed });
};
