// The release package's pages (docs/*.html) and README.txt, read as a Windows player reads them
// who has nothing but the unpacked package.
//
//   node package_pages.js names PACKAGE
//     Every program and path they name is one the package holds: no program but the package's
//     own (no kestrane-sim, bash, node, wine, ...), no path outside the package folder (/tmp,
//     $HOME, C:\...), and no folder that is neither the package's (fl_file, docs) nor one that
//     an example makes (--dir NAME, :show map NAME\FILE, --map NAME\FILE). A command file's
//     name (after load or file) lies in fl_file.
//   node package_pages.js run PACKAGE WINE WORK
//     Every kestrane.exe line they quote runs as written under Wine (WINE: tools/wine), from a
//     copy of the package folder in WORK: exit status 0 (1 too for --check, whose refusals are
//     its answer), nothing on standard error, and every output line quoted for a checked file
//     ("FILE:LINE: ...") printed by its check. The player's own file that the pages check,
//     fl_file\my_waves.txt, is made first with the mistakes the pages show.
// Exit status 1 with the faults listed, 0 when there are none.
'use strict';

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const [mode, packageDir, wine, work] = process.argv.slice(2);

// Programs of the repository and of Linux that a player on Windows does not have.
const foreignPrograms = new Set(['kestrane-sim', 'bash', 'sh', 'node', 'nodejs', 'wine', 'cmake',
  'ctest', 'git', 'apt', 'apt-get', 'sudo', 'python', 'python3', 'npm', 'chromium']);
// The chat commands and the directive that take a command file's name, which lies in fl_file.
const commandFileTakers = new Set(['load', 'file']);
// Files that are programs or scripts: the package must hold each one named.
const programFile = /\.(exe|sh|js|py|bat|cmd)$/i;
// Options and directives whose argument is a file or folder that the example makes.
const makers = new Set(['--dir', '--map', 'map']);

function decode(html) {
  return html.replace(/<[^>]*>/g, '').replace(/&lt;/g, '<').replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"').replace(/&#39;/g, "'").replace(/&amp;/g, '&');
}

// What a page shows as code: its <pre> blocks (each a list of lines) and inline <code> spans
// (each one line); HTML comments are no part of the page.
function codeOfPage(file) {
  const html = fs.readFileSync(file, 'utf8').replace(/<!--[\s\S]*?-->/g, '');
  const blocks = [];
  const withoutBlocks = html.replace(/<pre[^>]*>([\s\S]*?)<\/pre>/g, (whole, inner) => {
    blocks.push(decode(inner).replace(/\n$/, '').split('\n'));
    return '';
  });
  for (const match of withoutBlocks.matchAll(/<code[^>]*>([\s\S]*?)<\/code>/g)) {
    blocks.push([decode(match[1]).replace(/\s+/g, ' ')]);
  }
  return blocks;
}

// README.txt is all text a player reads; its lines indented by four blanks are its examples.
function codeOfReadme(file) {
  const lines = fs.readFileSync(file, 'utf8').split(/\r?\n/);
  return [lines.map((line) => (/^ {4}/.test(line) ? line.trim() : line))];
}

function sources() {
  const docs = path.join(packageDir, 'docs');
  const pages = fs.readdirSync(docs).filter((name) => name.endsWith('.html'));
  return [
    ...pages.map((name) => ({ name: `docs/${name}`, blocks: codeOfPage(path.join(docs, name)) })),
    { name: 'README.txt', blocks: codeOfReadme(path.join(packageDir, 'README.txt')) },
  ];
}

// The words of a line as cmd.exe splits a command: at blanks, "quoted" words whole.
function words(line) {
  return [...line.matchAll(/"([^"]*)"|(\S+)/g)].map((m) => (m[1] !== undefined ? m[1] : m[2]));
}

// A word as a name: without the punctuation of the sentence round it.
function bare(word) {
  return word.replace(/^[("'`]+/, '').replace(/[)"'`.,;:]+$/, '');
}

function isPath(name) {
  return /[\\/]/.test(name) && /[A-Za-z]/.test(name) && !/^[a-z]+:\/\//.test(name);
}

function firstFolder(name) {
  return name.split(/[\\/]/)[0];
}

function checkNames() {
  const faults = [];
  const all = sources();
  const packageFolders = new Set(fs.readdirSync(packageDir)
    .filter((name) => fs.statSync(path.join(packageDir, name)).isDirectory()));
  // Folders that the examples make: a game folder, a folder of pictures.
  const made = new Set();
  for (const { blocks } of all) {
    for (const line of blocks.flat()) {
      const w = words(line);
      for (let i = 0; i + 1 < w.length; ++i) {
        if (makers.has(w[i])) made.add(firstFolder(bare(w[i + 1])));
      }
    }
  }
  for (const { name: source, blocks } of all) {
    const fault = (text) => faults.push(`${source}: ${text}`);
    for (const line of blocks.flat()) {
      const lineWords = words(line);
      lineWords.forEach((word, i) => {
        const name = bare(word);
        // A command file's name (load drills\first, :show file sub\mine; \self is one too,
        // spelt with a backslash in front) lies in the package's fl_file.
        if (name === '' || (i > 0 && commandFileTakers.has(lineWords[i - 1])) ||
            /^\\+[^\\]+$/.test(name)) {
          return;
        }
        if (foreignPrograms.has(name.toLowerCase())) {
          fault(`names the program ${name}, which the package does not hold: "${line}"`);
        } else if (/^(\/|~|\$|%[A-Za-z]|[A-Za-z]:\\)/.test(name) && /[A-Za-z]/.test(name)) {
          fault(`names ${name}, outside the package's folder: "${line}"`);
        } else if (programFile.test(name) && !fs.existsSync(path.join(packageDir, name))) {
          fault(`names the program ${name}, which the package does not hold: "${line}"`);
        } else if (isPath(name) && !packageFolders.has(firstFolder(name)) &&
                   !made.has(firstFolder(name))) {
          fault(`names ${name}, whose folder ${firstFolder(name)} the package does not hold: ` +
                `"${line}"`);
        }
      });
    }
  }
  return faults;
}

// Synopsis lines (with [ or a placeholder in capitals) are forms, not commands.
function isCommand(line) {
  return /^kestrane\.exe /.test(line) && !line.includes('[') &&
    !/(^|[^A-Za-z])[A-Z]{2,}([^A-Za-z]|$)/.test(line);
}

function copyFolder(from, to) {
  fs.mkdirSync(to, { recursive: true });
  for (const entry of fs.readdirSync(from, { withFileTypes: true })) {
    const source = path.join(from, entry.name);
    const target = path.join(to, entry.name);
    if (entry.isDirectory()) copyFolder(source, target);
    else fs.copyFileSync(source, target);
  }
}

function runExamples() {
  const faults = [];
  const all = sources();
  const commands = new Map();  // each command once, with the first page that quotes it
  const quotedOutput = [];
  for (const { name: source, blocks } of all) {
    for (const line of blocks.flat()) {
      if (isCommand(line) && !commands.has(line)) commands.set(line, source);
      const output = /^([^ :]+):\d+: /.exec(line);
      if (output) quotedOutput.push({ source, file: output[1], line });
    }
  }
  const checkOutput = new Map();
  let examples = 0;
  for (const [command, source] of commands) {
    // Each example in a folder of its own, as a player who unpacked the ZIP and did nothing else.
    const folder = path.join(work, `example-${++examples}`);
    fs.rmSync(folder, { recursive: true, force: true });
    copyFolder(packageDir, folder);
    fs.writeFileSync(path.join(folder, 'fl_file', 'my_waves.txt'),
                     'grp 0 LP3\ngrp 0 LP3 \nloc 0 300,20\n\n');
    const args = words(command).slice(1);
    const run = spawnSync(wine, ['./kestrane.exe', ...args],
                          { cwd: folder, input: '', encoding: 'utf8', timeout: 120000 });
    if (run.status === 77 && /Wine cannot run here: /.test(run.stderr)) {
      console.log(run.stderr.trim());
      process.exit(0);
    }
    const allowed = command.includes('--check') ? [0, 1] : [0];
    if (!allowed.includes(run.status) || run.stderr !== '') {
      faults.push(`${source}: "${command}" exits ${run.status}: ${run.stderr.slice(0, 300)}`);
    }
    const checked = /--check (\S+)/.exec(command);
    if (checked) checkOutput.set(checked[1], (checkOutput.get(checked[1]) || '') + run.stdout);
    fs.rmSync(folder, { recursive: true, force: true });
  }
  for (const { source, file, line } of quotedOutput) {
    if (!checkOutput.has(file)) continue;
    if (!checkOutput.get(file).split('\n').includes(line)) {
      faults.push(`${source}: the check of ${file} no longer prints: ${line}`);
    }
  }
  if (commands.size === 0) faults.push('no kestrane.exe example was found');
  console.log(`${commands.size} examples run`);
  return faults;
}

const faults = mode === 'names' ? checkNames() : mode === 'run' ? runExamples() : null;
if (faults === null) {
  console.error('usage: package_pages.js names PACKAGE | run PACKAGE WINE WORK');
  process.exit(2);
}
for (const fault of faults) console.log(fault);
process.exit(faults.length === 0 ? 0 : 1);
