// The data folder: IndexedDB behind /data, copied there after every committed save and on hide.
import * as notices from "./notices.mjs";

const SNAPSHOT = "orbitmerge-save-at-exit", SNAPSHOT_LIMIT = 3000000;
const DATA = "/data";
// Each copy to IndexedDB carries its number in this file, so the page knows which copies landed.
const GENERATION = DATA + "/page-copy-number";

// `closed`: another tab took the game over; this one writes nothing more.
// `generation`: the number of the last copy begun.
export const storage = { available: false, closed: false, syncing: false, again: false, since: 0, failures: 0, syncs: 0, lastMs: NaN, generation: 0 };
let FS = null;
let unsavedSince = 0; // Date.now() of the first save that has not reached IndexedDB

function denied(why) {
  console.warn("Orbit Merge: no storage (" + why + "); the game plays in memory.");
  notices.show("storage", "This browser does not let the game store anything: you can play, but progress will not be kept.");
}

function failed(error) {
  if (!unsavedSince) unsavedSince = Date.now();
  const since = new Date(unsavedSince).toLocaleTimeString([], { hour: "2-digit", minute: "2-digit" });
  const full = /quota/i.test(String(error && (error.name || error.message) || error));
  notices.show("saving", (full ? "The browser's storage is full, so the game cannot save." : "The game cannot save right now (" + error + ").") +
    " Progress since " + since + " is kept only while this tab stays open." + (full ? " Free some space;" : "") + " The game keeps trying.");
}

export function sync() {
  if (!storage.available || storage.closed) return;
  if (!storage.since) storage.since = performance.now();
  if (storage.syncing) { storage.again = true; return; }
  storage.syncing = true;
  const since = storage.since;
  storage.since = 0;
  FS.writeFile(GENERATION, String(++storage.generation));
  FS.syncfs(false, (error) => {
    storage.syncing = false;
    if (error) {
      const delay = Math.min(30000, 500 * 2 ** storage.failures++);
      console.error("Orbit Merge: saving to IndexedDB failed (" + error + "); trying again in " + delay + " ms.");
      failed(error);
      if (!storage.since) storage.since = since;
      setTimeout(sync, delay);
      return;
    }
    if (storage.failures) console.info("Orbit Merge: saving to IndexedDB works again.");
    storage.failures = 0;
    unsavedSince = 0;
    notices.hide("saving");
    storage.syncs++;
    if (storage.snapshotPending) {
      storage.snapshotPending = false;
      try { localStorage.removeItem(SNAPSHOT); } catch (e) {}
    }
    storage.lastMs = performance.now() - since;
    if (storage.again) { storage.again = false; sync(); }
  });
}

// Resolves once no save waits for IndexedDB (or after `ms`, whatever is still under way).
export function settled(ms = 3000) {
  const end = performance.now() + ms;
  return new Promise((done) => {
    const check = () => (!storage.syncing && !storage.since) || performance.now() > end ? done() : setTimeout(check, 20);
    check();
  });
}

// The one way back to a save the browser cut off: while the page goes away, IndexedDB's writes are
// cut off with it, but localStorage writes at once. So the save as it was at the quit waits there,
// marked with the number of the last copy to IndexedDB begun before it. The next visit puts it back
// unless IndexedDB holds a copy begun after it (which then holds the quit's save, or a later one);
// no clock is compared. Whatever comes back then goes through the game's own checks when it opens
// the save (a damaged file is moved aside and the last good backup used).
function isSaveFile(name) { return name === "save.db" || name.startsWith("save.db-"); }
export function snapshotNow() {
  if (!storage.available || storage.closed) return;
  const files = {};
  let bytes = 0;
  for (const name of FS.readdir(DATA).filter(isSaveFile)) {
    const data = FS.readFile(DATA + "/" + name);
    bytes += data.length;
    let text = "";
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    files[name] = btoa(text);
  }
  if (bytes > SNAPSHOT_LIMIT) return;
  try {
    localStorage.setItem(SNAPSHOT, JSON.stringify({ over: storage.generation, files }));
  } catch (e) {
    console.warn("Orbit Merge: could not keep the save at exit (" + e.message + ").");
  }
}
function readGeneration() {
  try { return Number(new TextDecoder().decode(FS.readFile(GENERATION))) || 0; } catch (e) { return 0; }
}

// Before the game starts. A save kept by a build before the copies were numbered counts as begun
// after copy 0: it comes back over a folder that has no number yet.
function restoreSnapshot() {
  storage.generation = readGeneration();
  let snapshot = null;
  try { snapshot = JSON.parse(localStorage.getItem(SNAPSHOT)); } catch (e) { return; }
  if (!snapshot || !snapshot.files) return;
  const stored = FS.readdir(DATA).filter(isSaveFile);
  if ((Number(snapshot.over) || 0) >= storage.generation) {
    for (const name of stored) FS.unlink(DATA + "/" + name);
    for (const [name, text] of Object.entries(snapshot.files))
      FS.writeFile(DATA + "/" + name, Uint8Array.from(atob(text), (c) => c.charCodeAt(0)));
  }
  storage.snapshotPending = true;  // dropped once IndexedDB has what the game writes next
}

// A preRun step of the module: the game starts once the folder is loaded (or known refused).
export function mountData(Module) {
  FS = Module.FS;
  FS.mkdir(DATA);
  let idb = null;
  try { idb = window.indexedDB; } catch (e) { denied(e.message); return; }
  if (!idb) { denied("no IndexedDB"); return; }
  FS.mount(FS.filesystems.IDBFS, {}, DATA);
  Module.addRunDependency("orbit-data");
  FS.syncfs(true, (error) => {
    if (error) {
      denied(String(error && error.message || error));
      Module.removeRunDependency("orbit-data");
      return;
    }
    // Some private modes open IndexedDB but refuse to write: try once before trusting it.
    FS.syncfs(false, (writeError) => {
      if (writeError) {
        denied(String(writeError && writeError.message || writeError));
      } else {
        storage.available = true;
        restoreSnapshot();
      }
      Module.removeRunDependency("orbit-data");
    });
  });
}
