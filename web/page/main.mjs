// The page around the game: makes the emscripten Module, mounts the save folder and the remote
// values before the game's main(), streams the wasm in, and passes touch, visibility and the quit.
import { listen } from "./input.mjs";
import * as progress from "./progress.mjs";
import { fetchRemoteConfig } from "./remote.mjs";
import { mountData, snapshotNow, storage, sync } from "./storage.mjs";

const canvas = document.getElementById("canvas");

// The game starts once the page has painted its own loading view, however fast the downloads.
const painted = new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
function afterFirstPaint(Module) {
  Module.addRunDependency("orbit-first-paint");
  painted.then(() => Module.removeRunDependency("orbit-first-paint"));
}

// The wasm streams in (compiled as it arrives, off the main thread) while the bar counts bytes.
function instantiateWasm(imports, done) {
  fetch("orbitmerge.wasm").then((response) => {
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
    return WebAssembly.instantiateStreaming(
      new Response(counted, { headers: { "Content-Type": "application/wasm" } }), imports);
  }).then((result) => done(result.instance, result.module))
    .catch((e) => progress.fail("The game could not load (" + e.message + "). Reload to try again."));
  return {};
}

const Module = {
  canvas,
  arguments: [],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  preRun: [() => mountData(Module), () => fetchRemoteConfig(Module), () => afterFirstPaint(Module)],
  // What the game asks of the page (app/web/WebPage.cpp).
  orbit: {
    get storageAvailable() { return storage.available; },
    storage,
    saveCommitted: sync,
    firstFrame() {
      performance.mark("orbit-first-frame");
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
window.Module = Module;

listen(canvas, Module);
document.addEventListener("visibilitychange", () => { if (document.hidden) sync(); });
// Closing the tab is the player's quit: the game saves, and the save goes to IndexedDB.
window.addEventListener("pagehide", () => {
  if (Module.calledRun) Module._orbit_web_quit();
  snapshotNow();
  sync();
});

if (!window.WebGL2RenderingContext) {
  progress.fail("This browser has no WebGL 2, which the game needs.");
} else {
  const script = document.createElement("script");
  script.src = "orbitmerge.js";
  script.async = true;
  document.body.appendChild(script);
  if ("serviceWorker" in navigator)
    window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
}
