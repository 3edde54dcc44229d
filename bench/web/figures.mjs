// The web build's figures, measured in headless Chromium (software WebGL 2) on this machine:
//   node bench/web/figures.mjs          (after `make web`)
// sizes raw and gzipped; navigation to the first game frame (median of 5 cold loads); frame CPU
// time and frame interval at 390x844 at 3x while a busy level plays (level 3, three systems); a save's time from its
// commit to IndexedDB. Prints one line per figure.
import { cpSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { GamePage, phone, publishedDir, siteDir, startSite } from "../../tests/web/harness.mjs";

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const percentile = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(p * v.length))];
const kb = (n) => (n / 1024).toFixed(0) + " KiB";

// What a player downloads: the published page.
function sizes() {
  const firstVisit = ["index.html", "orbitmerge.js", "orbitmerge.wasm", "orbitmerge.data", "manifest.webmanifest",
    "sw.js", "remote-config.json", "icon-192.png"];
  let raw = 0, gz = 0;
  for (const name of firstVisit) {
    const r = statSync(join(publishedDir, name)).size;
    const z = readdirSync(publishedDir).includes(name + ".gz") ? statSync(join(publishedDir, name + ".gz")).size : r;
    raw += r;
    gz += z;
    console.log(`size ${name}: ${kb(r)} raw, ${kb(z)} gzipped`);
  }
  console.log(`size first visit (${firstVisit.length} files): ${kb(raw)} raw, ${kb(gz)} gzipped`);
}

// A copy of the page with the test hooks whose remote values switch the debug console on, so a
// script line can give the money a busy level needs.
function benchSite() {
  const dir = mkdtempSync(join(tmpdir(), "orbit-web-bench-"));
  cpSync(siteDir, dir, { recursive: true });
  writeFileSync(join(dir, "remote-config.json"), JSON.stringify({ sr_debugger_on: true }));
  rmSync(join(dir, "remote-config.json.gz"));
  return dir;
}

async function script(game, line) {
  const error = await game.page.evaluate((l) => Module.ccall("orbit_web_script", "string", ["string"], [l]), line);
  if (error) throw new Error(`${line}: ${error}`);
}

async function main() {
  sizes();
  const dir = benchSite();
  const site = await startSite(dir);
  try {
    const firstFrames = [];
    for (let i = 0; i < 5; i++) { // each in a fresh context: nothing cached, no service worker yet
      const context = await site.browser.newContext(phone);
      const game = await GamePage.open(context, site.url);
      firstFrames.push(await game.page.evaluate(() => performance.getEntriesByName("orbit-first-frame")[0].startTime));
      await context.close();
    }
    console.log(`first frame after navigation: median ${median(firstFrames).toFixed(0)} ms of 5 cold loads (${firstFrames.map((t) => t.toFixed(0)).join(", ")})`);

    const context = await site.browser.newContext(phone);
    const game = await GamePage.open(context, site.url);
    await game.startLevel();
    for (let level = 1; level < 3; level++)
      for (const line of ["console add-currency 100000000", "frames 2", "tap NextLevelButton", "frames 5", "tap ContinueButton",
        "frames 5", "tap PlayButton", "frames 2"])
        await script(game, line);
    await script(game, "console add-currency 2000000000");
    console.log(`money for the busy level: ${(await game.state()).money}`);
    // The buttons open one after another as the tutorial goes: a second of play after each tap.
    for (let round = 0; round < 25; round++)
      for (const name of ["AddBallButton", "AddRingButton", "MergeButton", "IncomeButton", "AddSystemButton"]) {
        await script(game, `tap? ${name}`);
        await script(game, "seconds 0.5");
      }
    await game.page.waitForTimeout(2000);
    const frames = await game.page.evaluate(() => new Promise((done) => {
      const cpu = [], interval = [];
      let start = 0, last = 0;
      Module.preMainLoop = () => { start = performance.now(); if (last) interval.push(start - last); last = start; };
      Module.postMainLoop = () => { cpu.push(performance.now() - start); if (cpu.length === 300) done({ cpu, interval }); };
    }));
    const busy = await game.state();
    if (busy.levelNumber !== 3 || busy.systems.filter((s) => s.active).length !== 3)
      throw new Error(`the busy level is level ${busy.levelNumber} with ${busy.systems.filter((s) => s.active).length} systems, not level 3 with three`);
    console.log(`busy level: ${busy.systems.length} systems, ${busy.systems.reduce((n, s) => n + s.ballLevels.filter((l) => l > 0).length, 0)} balls, ${busy.systems.reduce((n, s) => n + s.ringCount, 0)} rings, canvas ${await game.page.evaluate(() => canvas.width + "x" + canvas.height)}`);
    console.log(`frame cpu (main thread, 300 frames): median ${median(frames.cpu).toFixed(2)} ms, p95 ${percentile(frames.cpu, 0.95).toFixed(2)} ms`);
    console.log(`frame interval: median ${median(frames.interval).toFixed(2)} ms, p95 ${percentile(frames.interval, 0.95).toFixed(2)} ms`);

    const saves = [];
    for (let i = 0; i < 7; i++) { // each hide is an application pause: the game saves, the page syncs
      const before = await game.page.evaluate(() => Module.orbit.storage.syncs);
      await game.setHidden(true);
      await game.page.waitForFunction((n) => Module.orbit.storage.syncs > n && !Module.orbit.storage.syncing, before);
      saves.push(await game.page.evaluate(() => Module.orbit.storage.lastMs));
      await game.setHidden(false);
      await game.page.waitForTimeout(300);
    }
    console.log(`save commit to IndexedDB: median ${median(saves).toFixed(1)} ms of ${saves.length} (${saves.map((t) => t.toFixed(1)).join(", ")})`);
    await context.close();
  } finally {
    await site.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

await main();
