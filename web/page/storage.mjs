// The data folder: IndexedDB behind /data, copied there after every committed save and on hide.
const SNAPSHOT = "orbitmerge-save-at-exit", SNAPSHOT_LIMIT = 3000000;
const DATA = "/data";

export const storage = { available: false, syncing: false, again: false, since: 0, failures: 0, syncs: 0, lastMs: NaN };
let FS = null;

function denied(why) {
  console.warn("Orbit Merge: no storage (" + why + "); the game plays in memory.");
  document.getElementById("notice").hidden = false;
}

export function sync() {
  if (!storage.available) return;
  if (!storage.since) storage.since = performance.now();
  if (storage.syncing) { storage.again = true; return; }
  storage.syncing = true;
  const since = storage.since;
  storage.since = 0;
  FS.syncfs(false, (error) => {
    storage.syncing = false;
    if (error) {
      const delay = Math.min(30000, 500 * 2 ** storage.failures++);
      console.error("Orbit Merge: saving to IndexedDB failed (" + error + "); trying again in " + delay + " ms.");
      if (!storage.since) storage.since = since;
      setTimeout(sync, delay);
      return;
    }
    if (storage.failures) console.info("Orbit Merge: saving to IndexedDB works again.");
    storage.failures = 0;
    storage.syncs++;
    if (storage.snapshotPending) {
      storage.snapshotPending = false;
      try { localStorage.removeItem(SNAPSHOT); } catch (e) {}
    }
    storage.lastMs = performance.now() - since;
    if (storage.again) { storage.again = false; sync(); }
  });
}

// While the page goes away, IndexedDB's writes are cut off with it; localStorage writes at once.
// So the save as it was at the quit waits there until the next visit has it in IndexedDB.
function isSaveFile(name) { return name === "save.db" || name.startsWith("save.db-"); }
export function snapshotNow() {
  if (!storage.available) return;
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
    localStorage.setItem(SNAPSHOT, JSON.stringify({ time: Date.now(), files }));
  } catch (e) {
    console.warn("Orbit Merge: could not keep the save at exit (" + e.message + ").");
  }
}
// Before the game starts: a save kept at exit that is newer than IndexedDB's replaces it whole.
function restoreSnapshot() {
  let snapshot = null;
  try { snapshot = JSON.parse(localStorage.getItem(SNAPSHOT)); } catch (e) { return; }
  if (!snapshot || !snapshot.files) return;
  const stored = FS.readdir(DATA).filter(isSaveFile);
  const newest = Math.max(0, ...stored.map((name) => FS.stat(DATA + "/" + name).mtime.getTime()));
  if (snapshot.time > newest) {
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
