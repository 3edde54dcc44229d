// The web build in headless Chromium: one row per behaviour a phone player relies on.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { createSiteServer } from "../../web/serve.mjs";
import { GamePage, phone, publishedDir, siteDir, startSite } from "./harness.mjs";

let site;
before(async () => { site = await startSite(); });
after(async () => { await site?.close(); });

// What a browser that refuses storage (a private mode) does when the page opens IndexedDB.
function refuseStorage() {
  const refused = () => { throw new DOMException("The user denied permission to access the database.", "SecurityError"); };
  Object.defineProperty(window, "indexedDB", { configurable: true, get: () => ({ open: refused, deleteDatabase: refused }) });
}

// A browser whose storage fills up once the page says so: IndexedDB refuses every write.
function storageFillsUp() {
  if (IDBObjectStore.prototype.put.filling) return;
  const put = IDBObjectStore.prototype.put;
  window.storageFull = false;
  IDBObjectStore.prototype.put = function (...args) {
    if (window.storageFull) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    return put.apply(this, args);
  };
  IDBObjectStore.prototype.put.filling = true;
}

// Every value the page's progress bar shows, from the first.
function recordTheBar() {
  window.barValues = [];
  document.addEventListener("DOMContentLoaded", () => {
    const bar = document.getElementById("loading");
    const note = () => window.barValues.push([Number(bar.getAttribute("aria-valuenow")), bar.classList.contains("done")]);
    note();
    new MutationObserver(note).observe(bar, { attributes: true });
  });
}

// The save kept at the quit as the page finds it when it opens, before it starts the game.
function keepSaveAtExitAsFound() {
  window.keptAtStart = localStorage.getItem("orbitmerge-save-at-exit");
}

async function crash(context, game) {
  const session = await context.newCDPSession(game.page);
  session.send("Page.crash").catch(() => {}); // the call never answers
  await game.page.waitForEvent("crash", { timeout: 10000 });
}

const remoteFile = () => new TextDecoder().decode(Module.FS.readFile("/remote-config.json"));
const shippedRemoteFile = () => fetch("remote-config.json").then((r) => r.text());

// Distinct colours on a coarse grid: a blank or single-colour canvas has one or two.
function colourCount(image, step = 12) {
  const seen = new Set();
  for (let y = 0; y < image.height; y += step)
    for (let x = 0; x < image.width; x += step) seen.add(image.pixel(x, y).map((v) => v >> 3).join());
  return seen.size;
}

const cases = [
  {
    name: "the page draws the start screen",
    async run(game) {
      await game.until("the start screen", (s) => s.screens.start);
      const play = await game.button("PlayButton");
      let image, colour;
      for (let tries = 0; tries < 40; tries++) { // the game's own loading screen goes first
        image = await game.canvasPixels();
        colour = image.pixel(Math.round(play.x * 3) - 150, Math.round(play.y * 3)); // beside the label
        if (colour[1] > colour[0] + 40 && colour[1] > colour[2] + 40) break;
        await game.page.waitForTimeout(250);
      }
      assert.ok(colour[1] > colour[0] + 40 && colour[1] > colour[2] + 40, `PLAY is not drawn green (${colour})`);
      assert.ok(colourCount(image) > 12, `only ${colourCount(image)} colours: the canvas looks blank`);
      assert.equal(await game.page.locator("#loading.done").count(), 1, "the page's progress bar stays up");
    },
  },
  {
    name: "a click on PLAY starts the level and money grows",
    async run(game) {
      const started = await game.startLevel();
      await game.until("income", (s) => s.money > started.money);
    },
  },
  {
    name: "a touch tap buys a ball",
    async run(game) {
      await game.startLevel();
      const before = await game.until("money for a ball", (s) => s.buttons.AddBallButton.interactable);
      await game.tap("AddBallButton");
      const after = await game.until("the ball", (s) => s.buttons.AddBallButton.level > before.buttons.AddBallButton.level);
      assert.ok(after.systems[0].ballLevels.filter((l) => l > 0).length > before.systems[0].ballLevels.filter((l) => l > 0).length);
    },
  },
  {
    name: "a key press buys a ball, as on the desktop",
    async run(game) {
      await game.startLevel();
      const before = await game.until("money for a ball", (s) => s.buttons.AddBallButton.interactable);
      await game.page.keyboard.press("1");
      await game.until("the ball", (s) => s.buttons.AddBallButton.level > before.buttons.AddBallButton.level);
    },
  },
  {
    name: "a reload brings the money, balls and button levels back",
    async run(game) {
      await game.startLevel();
      await game.until("money for a ball", (s) => s.buttons.AddBallButton.interactable);
      await game.tap("AddBallButton");
      const bought = await game.until("the ball", (s) => s.buttons.AddBallButton.level > 0);
      await game.page.reload();
      const back = await game.loaded();
      assert.equal(back.buttons.AddBallButton.level, bought.buttons.AddBallButton.level);
      assert.deepEqual(back.systems[0].ballLevels, bought.systems[0].ballLevels.map((l) => l));
      assert.ok(back.money >= bought.money - bought.buttons.AddBallButton.price, `money ${back.money} after ${bought.money}`);
    },
  },
  {
    name: "hiding the page saves: the state survives a tab that dies without a quit",
    async run(game, { context }) {
      await game.startLevel();
      await game.until("money for a ball", (s) => s.buttons.AddBallButton.interactable);
      await game.tap("AddBallButton");
      await game.until("the ball", (s) => s.buttons.AddBallButton.level > 0);
      await game.setHidden(true);
      const hidden = await game.state();
      await game.synced();
      // A crash has no pagehide and no quit: only what hiding saved is there. The call never answers.
      const session = await context.newCDPSession(game.page);
      session.send("Page.crash").catch(() => {});
      await game.page.waitForEvent("crash", { timeout: 10000 });
      const next = new GamePage(await context.newPage());
      const back = await next.load(site.url).then(() => next.state());
      assert.equal(back.buttons.AddBallButton.level, hidden.buttons.AddBallButton.level);
      assert.equal(back.money, hidden.money);
    },
  },
  {
    name: "back in a tab after an hour away, the level's away earnings are offered and collected",
    // Fixed remote values: the published ones pay too little away for the check below.
    remoteConfig: { offline_income_active: true },
    async run(game) {
      await game.startLevel();
      await game.setHidden(true);
      await game.page.evaluate(() => { const real = Date.now.bind(Date); Date.now = () => real() + 3600 * 1000; });
      await game.setHidden(false);
      let collect;
      for (let tries = 0; tries < 40 && !collect; tries++) {
        collect = await game.button("OfflineCollectButton").catch(() => null);
        if (!collect) await game.page.waitForTimeout(100);
      }
      assert.ok(collect, "no away offer after an hour away");
      const before = await game.state();
      await game.tap("OfflineCollectButton");
      const after = await game.until("the away earnings", (s) => s.money > before.money + 1000);
      assert.ok(after.money > before.money, `money ${after.money} after ${before.money}`);
    },
  },
  {
    name: "a 390x844 phone at 3x draws 1170x2532 with nothing cut off",
    async run(game) {
      await game.until("the start screen", (s) => s.screens.start);
      const size = await game.page.evaluate(() => [canvas.width, canvas.height, scrollX, scrollY, document.documentElement.scrollHeight]);
      assert.deepEqual(size, [1170, 2532, 0, 0, 844]);
      for (const name of ["PlayButton", "AddBallButton", "NextLevelButton"]) {
        const p = await game.button(name);
        assert.ok(p.x > 0 && p.x < 390 && p.y > 0 && p.y < 844, `${name} at ${p.x},${p.y} is outside the screen`);
      }
    },
  },
  {
    name: "a phone held sideways fills the screen with the wide layout",
    context: { ...phone, viewport: { width: 844, height: 390 } },
    async run(game) {
      await game.until("the start screen", (s) => s.screens.start);
      const box = await game.page.locator("#canvas").boundingBox();
      assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, 844, 390]);
      const size = await game.page.evaluate(() => [canvas.width, canvas.height]);
      assert.deepEqual(size, [2532, 1170]);
      // The buttons stand in the bottom-right corner under the right thumb, PLAY over them, clear of
      // the room left of them where the systems are.
      const play = await game.button("PlayButton");
      const next = await game.button("NextLevelButton");
      assert.ok(play.x > 633 && play.x < 844 && play.y < next.y, `PLAY at ${play.x},${play.y}`);
      assert.ok(next.x > 633 && next.x < 844 && next.y > 195 && next.y < 390, `NEXT LEVEL at ${next.x},${next.y}`);
    },
  },
  {
    name: "storage denied: the game plays in memory and says progress will not be kept",
    init: refuseStorage,
    async run(game) {
      await game.startLevel();
      const notice = game.page.locator('#notices [data-kind="storage"]');
      assert.equal(await notice.isVisible(), true);
      assert.match(await notice.textContent(), /progress will not be kept/);
      assert.equal(await game.page.evaluate(() => Module.FS.readdir("/data").filter((f) => f !== "." && f !== "..").length), 0);
    },
  },
  {
    name: "the service worker serves a second visit with the network off, with the remote values of the first",
    async run(game, { context }) {
      const shipped = await game.page.evaluate(shippedRemoteFile);
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      await game.page.waitForFunction(() => caches.keys().then((k) => k.some((n) => n.startsWith("orbitmerge-"))));
      await game.page.close(); // one tab plays at a time
      await context.setOffline(true);
      const offline = await GamePage.open(context, site.url);
      await offline.until("the start screen", (s) => s.screens.start);
      assert.equal(await offline.page.evaluate(remoteFile), shipped);
    },
  },
  {
    name: "a remote values file that never answers: a second visit starts with the kept copy",
    async run(game, { context }) {
      const shipped = await game.page.evaluate(shippedRemoteFile);
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      await game.page.close();
      site.stalled.add("remote-config.json");
      const next = await GamePage.open(context, site.url);
      assert.equal(await next.page.evaluate(remoteFile), shipped);
    },
  },
  {
    name: "a remote values file that never answers: a first visit starts with the built-in values",
    stall: ["remote-config.json"],
    async run(game) {
      await game.until("the start screen", (s) => s.screens.start);
      assert.equal(await game.page.evaluate(() => Module.FS.analyzePath("/remote-config.json").exists), false);
    },
  },
  {
    name: "full storage is told on the page; the game keeps trying and says when it saves again",
    init: storageFillsUp,
    async run(game) {
      await game.startLevel();
      await game.synced();
      await game.page.evaluate(() => { window.storageFull = true; });
      await game.setHidden(true); // the pause saves
      const notice = game.page.locator('#notices [data-kind="saving"]');
      await notice.waitFor({ timeout: 10000 });
      assert.match(await notice.textContent(), /storage is full.*keeps trying/);
      const failures = await game.page.evaluate(() => Module.orbit.storage.failures);
      await game.page.waitForFunction((n) => Module.orbit.storage.failures > n, failures, { timeout: 10000 });
      await game.page.evaluate(() => { window.storageFull = false; });
      await notice.waitFor({ state: "detached", timeout: 20000 });
      await game.synced();
    },
  },
  {
    name: "one start: one bar from the first byte until the game takes taps, then nothing of it",
    init: recordTheBar,
    async run(game) {
      await game.page.waitForFunction(() => performance.getEntriesByName("orbit-playable").length > 0, null, { timeout: 30000 });
      const bar = await game.page.evaluate(() => window.barValues);
      const shown = bar.filter(([, done]) => !done).map(([value]) => value);
      assert.ok(shown.every((v, i) => i === 0 || v >= shown[i - 1]), `the bar went back: ${shown.join(" ")}`);
      assert.equal(shown.at(-1), 100, `the bar ended at ${shown.at(-1)}`);
      assert.ok(shown.some((v) => v > 70 && v < 100), `the bar did not follow the game's loading: ${shown.join(" ")}`);
      const [first, playable] = await game.page.evaluate(() => ["orbit-first-frame", "orbit-playable"].map((n) => performance.getEntriesByName(n)[0].startTime));
      assert.ok(playable > first, "the page's view went before the game's loading screen");
      assert.equal(await game.page.locator("#loading").evaluate((e) => getComputedStyle(e).opacity), "0");
      const state = await game.state();
      assert.ok(state.screens.start, "the game does not show its start screen when the page's view goes");
    },
  },
  {
    name: "back after an hour: the away card takes the first tap as soon as the page shows it",
    remoteConfig: { offline_income_active: true }, // the published values pay too little away to tell
    async run(game, { context }) {
      await game.startLevel();
      await game.setHidden(true);
      await game.synced();
      await game.page.close();
      const back = new GamePage(await context.newPage());
      await back.page.addInitScript(() => { const real = Date.now.bind(Date); Date.now = () => real() + 3600 * 1000; });
      await back.page.goto(site.url);
      await back.page.waitForFunction(() => performance.getEntriesByName("orbit-playable").length > 0, null, { timeout: 30000 });
      let collect;
      for (let tries = 0; tries < 40 && !collect; tries++) {
        collect = await back.button("OfflineCollectButton").catch(() => null);
        if (!collect) await back.page.waitForTimeout(100);
      }
      assert.ok(collect, "no away offer after an hour away");
      const before = await back.state();
      await back.page.touchscreen.tap(collect.x, collect.y);
      await back.until("the away earnings from one tap", (s) => s.money > before.money + 1000, 5000);
    },
  },
  {
    name: "the save kept at the quit comes back when IndexedDB missed the last copy, and never over a later copy",
    init: [storageFillsUp, keepSaveAtExitAsFound],
    async run(game, { context }) {
      const balls = (s) => s.buttons.AddBallButton.level;
      await game.startLevel();
      await game.synced();
      await game.page.evaluate(() => { window.storageFull = true; });
      await game.until("money for a ball", (s) => s.buttons.AddBallButton.interactable);
      await game.tap("AddBallButton");
      await game.until("the ball", (s) => balls(s) === 1);
      await game.page.evaluate(() => window.dispatchEvent(new PageTransitionEvent("pagehide")));
      await crash(context, game);

      const next = new GamePage(await context.newPage());
      const back = await next.load(site.url).then(() => next.state());
      assert.equal(balls(back), 1, "the save at the quit did not come back");
      const kept = await next.page.evaluate(() => window.keptAtStart);
      assert.ok(kept, "no save was kept at the quit");
      // The clock put back an hour (a phone crossing time zones): no file time may decide.
      await next.page.evaluate(() => { const real = Date.now.bind(Date); Date.now = () => real() - 3600 * 1000; });
      await next.startLevel();
      await next.until("money for a ball", (s) => s.buttons.AddBallButton.interactable);
      await next.tap("AddBallButton");
      await next.until("the second ball", (s) => balls(s) === 2);
      await next.setHidden(true); // the pause saves, and the copy lands
      await next.page.waitForFunction(() => !Module.orbit.storage.syncing && !Module.orbit.storage.since && !localStorage.getItem("orbitmerge-save-at-exit"));
      await next.page.evaluate((k) => localStorage.setItem("orbitmerge-save-at-exit", k), kept);
      await crash(context, next);

      const third = new GamePage(await context.newPage());
      const last = await third.load(site.url).then(() => third.state());
      assert.equal(balls(last), 2, "an old kept save came back over the later copy");
    },
  },
  {
    name: "two tabs: the second says the game is open elsewhere and writes nothing until the player moves the game there, saved",
    async run(game, { context }) {
      await game.startLevel();
      await game.until("money for a ball", (s) => s.buttons.AddBallButton.interactable);
      await game.tap("AddBallButton");
      const bought = await game.until("the ball", (s) => s.buttons.AddBallButton.level > 0);
      const second = new GamePage(await context.newPage());
      await second.page.goto(site.url);
      const choice = second.page.locator("#choice");
      await choice.waitFor({ timeout: 10000 });
      assert.match(await second.page.locator("#message").textContent(), /already open in another tab/);
      assert.equal(await second.page.evaluate(() => typeof Module), "undefined", "the second tab started a game");

      await choice.click();
      const moved = await second.loaded();
      assert.equal(moved.buttons.AddBallButton.level, bought.buttons.AddBallButton.level);
      await game.page.locator("#choice").waitFor({ timeout: 10000 });
      assert.match(await game.page.locator("#message").textContent(), /now open in another tab/);
      const syncs = await game.page.evaluate(() => Module.orbit.storage.syncs);
      await game.setHidden(true); // would save and sync, were the tab still playing
      await game.page.waitForTimeout(1000);
      assert.equal(await game.page.evaluate(() => Module.orbit.storage.syncs), syncs, "the first tab wrote after the move");
    },
  },
];

test("the published page plays without the test hooks", { timeout: 90000 }, async () => {
  const published = await startSite(publishedDir);
  try {
    const page = await (await published.browser.newContext(phone)).newPage();
    await page.goto(published.url);
    await page.waitForFunction(() => performance.getEntriesByName("orbit-first-frame").length > 0, null, { timeout: 60000 });
    const exports = await page.evaluate(() => ["_orbit_web_touch", "_orbit_web_state", "_orbit_web_script", "_orbit_web_button"]
      .map((name) => typeof Module[name]));
    assert.deepEqual(exports, ["function", "undefined", "undefined", "undefined"]);
  } finally {
    await published.close();
  }
});

for (const c of cases) {
  test(c.name, { timeout: 90000 }, async () => {
    const context = await site.browser.newContext(c.context || phone);
    for (const init of [].concat(c.init || [])) await context.addInitScript(init);
    for (const name of c.stall || []) site.stalled.add(name);
    if (c.remoteConfig)
      await context.route("**/remote-config.json", (route) =>
        route.fulfill({ contentType: "application/json", body: JSON.stringify(c.remoteConfig) }));
    let game;
    try {
      game = await GamePage.open(context, site.url);
      await c.run(game, { context });
    } catch (error) {
      error.message += "\nconsole:\n" + (game ? game.console.join("\n") : "");
      throw error;
    } finally {
      site.stalled.clear();
      await context.close();
    }
  });
}

// make web-serve's set-up: a collector beside the page, which names it in its remote values and
// passes /collect on. A game played in the page, then hidden, lands its events in the store.
test("a game played in the page lands its events in the collector's store", { timeout: 120000 }, async () => {
  const program = process.env.ORBITMERGE || join(dirname(fileURLToPath(import.meta.url)), "../../build/debug/app/orbitmerge");
  const dir = mkdtempSync(join(tmpdir(), "orbit-web-events-"));
  const store = join(dir, "events.db");
  const key = "web-suite-key";
  const collector = spawn(program, ["collect", "--listen", "127.0.0.1:0", "--db", store],
    { env: { ...process.env, ORBITMERGE_COLLECT_KEY: key }, stdio: ["ignore", "pipe", "inherit"] });
  const server = await new Promise((done, fail) => {
    collector.on("error", fail);
    collector.stdout.on("data", (data) => {
      const m = /127\.0\.0\.1:(\d+)/.exec(String(data));
      if (!m) return;
      const site = createSiteServer(siteDir, { collect: `http://127.0.0.1:${m[1]}`, key });
      site.listen(0, "127.0.0.1", () => done(site));
    });
  });
  const context = await site.browser.newContext(phone);
  const game = await GamePage.open(context, `http://127.0.0.1:${server.address().port}/`);
  try {
    await game.startLevel();
    await game.setHidden(true); // the pause: what is queued goes at once
    // The store as the makers read it: one live install that started level 1.
    const started = () => {
      const report = join(dir, "report.json");
      execFileSync(program, ["report", "--db", store, "--json", report], { stdio: "ignore" });
      const [live] = JSON.parse(readFileSync(report, "utf8")).groups;
      return live?.source === "live" && live.funnel[0]?.steps.started.hits === 1;
    };
    let landed = false;
    for (let tries = 0; tries < 60 && !landed; tries++) {
      await game.page.waitForTimeout(500);
      landed = started();
    }
    assert.ok(landed, "the page's events never reached the collector's store");
  } catch (error) {
    error.message += "\nconsole:\n" + game.console.join("\n");
    throw error;
  } finally {
    await context.close();
    await new Promise((done) => server.close(done));
    collector.kill();
    rmSync(dir, { recursive: true, force: true });
  }
});
