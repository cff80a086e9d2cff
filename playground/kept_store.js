// The command files and saved games kept in this browser (IndexedDB, one store per folder), shared
// by every tab of the page. A tab writes and deletes in the store only the files it changed
// itself since it last read or wrote them, and tells the other tabs, which take the change into
// their own folders and say so in their trace: a second tab neither deletes nor overwrites with
// older copies what the first one kept. Two tabs writing the same file: the later write stays.
"use strict";

const storeNews = "BroadcastChannel" in window ? new BroadcastChannel("kestrane-kept-files") : null;
// Each kept path with its stamp ("time size") as this tab last read or wrote it.
let keptStamps = new Map();

function keptFolders() {
  return [commandFolder, keptGames];
}

function stampOf(path) {
  const { mode, mtime, size } = engine.FS.stat(path);
  return mtime.getTime() + " " + (engine.FS.isDir(mode) ? 0 : size);
}

// The files and folders under `folder` with their stamps, by path.
function localStamps(folder, stamps = new Map()) {
  const FS = engine.FS;
  for (const name of FS.readdir(folder)) {
    if (name === "." || name === "..") continue;
    const path = folder + "/" + name;
    stamps.set(path, stampOf(path));
    if (FS.isDir(FS.stat(path).mode)) localStamps(path, stamps);
  }
  return stamps;
}

function allLocalStamps() {
  const stamps = new Map();
  for (const folder of keptFolders()) localStamps(folder, stamps);
  return stamps;
}

function folderOf(path) {
  return keptFolders().find((folder) => path.startsWith(folder + "/"));
}

// `work(store, done)` on the IndexedDB store of the kept folder `folder`; answers once the
// transaction is over.
function withStore(folder, access, work) {
  const IDBFS = engine.FS.filesystems.IDBFS;
  return new Promise((resolve, reject) => IDBFS.getDB(folder, (error, db) => {
    if (error) return reject(error);
    const transaction = db.transaction([IDBFS.DB_STORE_NAME], access);
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error);
    work(transaction.objectStore(IDBFS.DB_STORE_NAME));
  }));
}

function fail(error) {
  if (error) throw error;
}

// The folders as the store holds them, read once as the page opens.
async function readKept() {
  await new Promise((resolve, reject) =>
    engine.FS.syncfs(true, (error) => (error ? reject(error) : resolve())));
  keptStamps = allLocalStamps();
}

// What this tab changed in its folders since it last read or wrote the store, written there
// (the deleted files deleted); the other tabs are told.
async function writeChanges() {
  const IDBFS = engine.FS.filesystems.IDBFS;
  const now = allLocalStamps();
  const changed = [...now.keys()].filter((path) => keptStamps.get(path) !== now.get(path));
  const removed = [...keptStamps.keys()].filter((path) => !now.has(path));
  if (changed.length === 0 && removed.length === 0) return;
  for (const folder of keptFolders()) {
    const mine = (path) => folderOf(path) === folder;
    if (!changed.some(mine) && !removed.some(mine)) continue;
    await withStore(folder, "readwrite", (store) => {
      for (const path of changed.filter(mine)) {
        IDBFS.loadLocalEntry(path, (error, entry) => {
          fail(error);
          IDBFS.storeRemoteEntry(store, path, entry, fail);
        });
      }
      for (const path of removed.filter(mine)) IDBFS.removeRemoteEntry(store, path, fail);
    });
  }
  keptStamps = now;
  if (storeNews) storeNews.postMessage({ changed, removed });
}

// Another tab's change, read from the store into this tab's folders (a saved game into the game
// folder too), and noted in the trace.
async function takeChanges({ changed, removed }) {
  const IDBFS = engine.FS.filesystems.IDBFS;
  const FS = engine.FS;
  const entries = new Map();
  for (const folder of keptFolders()) {
    const mine = changed.filter((path) => folderOf(path) === folder);
    if (mine.length === 0) continue;
    await withStore(folder, "readonly", (store) => {
      for (const path of mine) {
        IDBFS.loadRemoteEntry(store, path, (error, entry) => {
          if (!error && entry) entries.set(path, entry);
        });
      }
    });
  }
  const names = [];
  // Folders before the files in them.
  for (const [path, entry] of [...entries].sort(([a], [b]) => a.length - b.length)) {
    IDBFS.storeLocalEntry(path, entry, fail);
    if (FS.isFile(entry.mode)) names.push(path.slice(path.lastIndexOf("/") + 1));
  }
  for (const path of removed.sort((a, b) => b.length - a.length)) {
    if (FS.analyzePath(path).exists) IDBFS.removeLocalEntry(path, () => {});
    names.push(path.slice(path.lastIndexOf("/") + 1) + " (deleted)");
  }
  for (const path of [...changed, ...removed]) {
    if (folderOf(path) !== keptGames || !path.endsWith(".ksave")) continue;
    const played = gameFolder + path.slice(keptGames.length);
    if (FS.analyzePath(path).exists) {
      FS.mkdirTree(played.slice(0, played.lastIndexOf("/")));
      FS.writeFile(played, FS.readFile(path));
    } else if (FS.analyzePath(played).exists) {
      FS.unlink(played);
    }
  }
  for (const path of changed) {
    if (FS.analyzePath(path).exists) keptStamps.set(path, stampOf(path));
  }
  for (const path of removed) keptStamps.delete(path);
  // The page's own marks (".ready") are no news to the player.
  const shown = names.filter((name) => !name.startsWith("."));
  if (shown.length === 0) return;
  show("# another tab of this page kept: " + shown.join(", "), "notice");
  drawTrace();
  listFiles();
}

if (storeNews) {
  storeNews.onmessage = ({ data }) => {
    if (engine === null) return;
    // In turn with this tab's own readings and writings.
    syncing = syncing.then(() => takeChanges(data)).catch((error) =>
      console.warn("another tab's kept files were not taken: " + error.message));
  };
}
