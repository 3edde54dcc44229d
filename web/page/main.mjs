// The page around the game: makes the emscripten Module, mounts the save folder and the remote
// values before the game's main(), streams the wasm in, and passes touch, visibility and the quit.
// Only the tab that holds the game's lock starts it (lock.mjs).
import { analyticsPoster } from "./analytics.mjs";
import { listen } from "./input.mjs";
import { acquire, takeOver } from "./lock.mjs";
import * as progress from "./progress.mjs";
import { remoteConfigText, writeRemoteConfig } from "./remote.mjs";
import { mountData, settled, snapshotNow, storage, sync } from "./storage.mjs";

const canvas = document.getElementById("canvas");
const TAKE_OVER = "orbitmerge-take-over"; // sessionStorage: this tab asked for the game before a reload

// The game starts once the page has painted its own loading view, however fast the downloads.
const painted = new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
function afterFirstPaint(Module) {
  Module.addRunDependency("orbit-first-paint");
  painted.then(() => Module.removeRunDependency("orbit-first-paint"));
}

// The wasm streams in and compiles as it arrives, off the main thread, from the moment this tab
// has the game: alongside orbitmerge.js and its data, while the page paints. The bar counts bytes.
function compileWasm() {
  return fetch("orbitmerge.wasm").then((response) => {
    if (!response.ok) throw new Error("orbitmerge.wasm: HTTP " + response.status);
    const reader = response.body.getReader();
    const counted = new ReadableStream({
      async pull(controller) {
        const { done: end, value } = await reader.read();
        if (end) { controller.close(); return; }
        progress.wasmArrived(value.byteLength);
        controller.enqueue(value);
      },
    });
    return WebAssembly.compileStreaming(new Response(counted, { headers: { "Content-Type": "application/wasm" } }));
  });
}
let compiled = null;

function instantiateWasm(imports, done) {
  compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => done(instance, module)))
    .catch((e) => progress.fail("The game could not load (" + e.message + "). Reload to try again."));
  return {};
}

const Module = {
  canvas,
  arguments: [],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  preRun: [() => mountData(Module), () => writeRemoteConfig(Module, remoteAsked), () => afterFirstPaint(Module)],
  // What the game asks of the page (app/web/WebPage.cpp).
  orbit: {
    get storageAvailable() { return storage.available; },
    storage,
    saveCommitted: sync,
    firstFrame() { performance.mark("orbit-first-frame"); },
    loading: progress.gameLoading,
    playable() {
      performance.mark("orbit-playable");
      progress.done();
    },
  },
  setStatus(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
    if (m) progress.dataArrived(Number(m[1]));
  },
  instantiateWasm,
  onAbort: (what) => progress.fail("The game stopped (" + what + "). Reload to start again."),
};
// The game's analytics batches (platform/WebAnalyticsTransport.cpp) leave through fetch.
Module.orbit.analyticsPost = analyticsPoster(Module);
let remoteAsked = null;

function start() {
  window.Module = Module;
  compiled = compileWasm();
  remoteAsked = remoteConfigText();
  listen(canvas, Module);
  document.addEventListener("visibilitychange", () => { if (document.hidden) sync(); });
  // Closing the tab is the player's quit: the game saves, and the save goes to IndexedDB.
  window.addEventListener("pagehide", () => {
    if (storage.closed) return;
    if (Module.calledRun) Module._orbit_web_quit();
    snapshotNow();
    sync();
  });
  const script = document.createElement("script");
  script.src = "orbitmerge.js";
  script.async = true;
  document.body.appendChild(script);
}

// Another tab has the game now: this one stops where it is and writes nothing more.
function closedHere() {
  storage.closed = true;
  if (Module.calledRun) Module.pauseMainLoop();
  progress.ask("Orbit Merge is now open in another tab, where your progress goes on.", "Play here", () => {
    sessionStorage.setItem(TAKE_OVER, "1");
    location.reload(); // starts afresh from what the other tab saved
  });
}

// Another tab asks for the game: the quit saves it, and once the save is in IndexedDB this tab
// lets go.
async function handOver() {
  if (Module.calledRun) Module._orbit_web_quit();
  sync();
  await settled();
  closedHere();
}

const lockHooks = { lost: closedHere, handOver };
function moveHere() {
  takeOver(lockHooks).then(start);
}

if (!window.WebGL2RenderingContext) {
  progress.fail("This browser has no WebGL 2, which the game needs.");
} else if (sessionStorage.getItem(TAKE_OVER) === "1") {
  sessionStorage.removeItem(TAKE_OVER);
  moveHere();
} else {
  acquire(lockHooks).then((held) => {
    if (held) start();
    else progress.ask("Orbit Merge is already open in another tab. Playing here closes it there.", "Play here", moveHere);
  });
}
if ("serviceWorker" in navigator)
  window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
