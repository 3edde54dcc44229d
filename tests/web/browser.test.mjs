// The web build in headless Chromium: one row per behaviour a phone player relies on.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { GamePage, phone, publishedDir, startSite } from "./harness.mjs";

let site;
before(async () => { site = await startSite(); });
after(async () => { await site?.close(); });

// What a browser that refuses storage (a private mode) does when the page opens IndexedDB.
function refuseStorage() {
  const refused = () => { throw new DOMException("The user denied permission to access the database.", "SecurityError"); };
  Object.defineProperty(window, "indexedDB", { configurable: true, get: () => ({ open: refused, deleteDatabase: refused }) });
}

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
      // The buttons stand in the bottom-right corner under the right thumb, PLAY in the room left of them.
      const play = await game.button("PlayButton");
      const next = await game.button("NextLevelButton");
      assert.ok(play.x < 422 && play.y < 390, `PLAY at ${play.x},${play.y}`);
      assert.ok(next.x > 633 && next.x < 844 && next.y > 195 && next.y < 390, `NEXT LEVEL at ${next.x},${next.y}`);
    },
  },
  {
    name: "storage denied: the game plays in memory and says progress will not be kept",
    init: refuseStorage,
    async run(game) {
      await game.startLevel();
      assert.equal(await game.page.locator("#notice").isVisible(), true);
      assert.match(await game.page.locator("#notice").textContent(), /progress will not be kept/);
      assert.equal(await game.page.evaluate(() => Module.FS.readdir("/data").filter((f) => f !== "." && f !== "..").length), 0);
    },
  },
  {
    name: "the service worker serves a second visit with the network off",
    async run(game, { context }) {
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      await game.page.waitForFunction(() => caches.keys().then((k) => k.some((n) => n.startsWith("orbitmerge-"))));
      await context.setOffline(true);
      const offline = await GamePage.open(context, site.url);
      await offline.until("the start screen", (s) => s.screens.start);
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
    if (c.init) await context.addInitScript(c.init);
    const game = await GamePage.open(context, site.url);
    try {
      await c.run(game, { context });
    } catch (error) {
      error.message += "\nconsole:\n" + game.console.join("\n");
      throw error;
    } finally {
      await context.close();
    }
  });
}
