// The browser suite's fixture: the web build served on 127.0.0.1 and Debian's Chromium, headless,
// with software WebGL 2. Pages are phones (touch, a device pixel ratio) unless a case says otherwise.
// The suite plays the page built with the test hooks (build/web-test), the published page's twin.
import { existsSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "../../web/node_modules/playwright-core/index.mjs";
import { createSiteServer } from "../../web/serve.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "../..");
export const siteDir = process.env.ORBIT_WEB_TEST_DIR || join(root, "build/web-test");
export const publishedDir = process.env.ORBIT_WEB_DIR || join(root, "build/web");
export const chromiumPath = process.env.CHROME_PATH || "/usr/bin/chromium";
export const chromiumArgs = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"];

// `site.stalled` holds file names the server then takes requests for and never answers.
export async function startSite(dir = siteDir) {
  if (!existsSync(join(dir, "index.html"))) throw new Error(`no web build in ${dir}: run \`make web\``);
  const serve = createSiteServer(dir).listeners("request")[0];
  const stalled = new Set();
  const held = [];
  const server = createServer((request, response) => {
    if (stalled.has(new URL(request.url, "http://x").pathname.split("/").pop())) held.push(response);
    else serve(request, response);
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    browser,
    stalled,
    async close() {
      await browser.close();
      for (const response of held) response.destroy();
      server.closeAllConnections();
      await new Promise((done) => server.close(done));
    },
  };
}

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The game in a page, with what the tests read of it.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.console = [];
    page.on("console", (m) => this.console.push(m.text()));
    page.on("pageerror", (e) => this.console.push("page error: " + e.message));
  }

  static async open(context, url) {
    const game = new GamePage(await context.newPage());
    await game.load(url);
    return game;
  }

  async load(url) {
    await this.page.goto(url);
    await this.loaded();
  }

  // The first frame is the game's loading screen; the level and its buttons come a moment later.
  async loaded() {
    await this.page.waitForFunction(() => performance.getEntriesByName("orbit-first-frame").length > 0, null, { timeout: 60000 });
    return this.until("the level's buttons", (s) => s.buttons && s.buttons.AddBallButton && s.screens && s.systems && s.systems.length > 0);
  }

  async state() {
    return this.until("the game's state", () => true);
  }

  // Waits until `test(state)` holds, checking every frame or so.
  async until(what, test, timeout = 20000) {
    const end = Date.now() + timeout;
    let state;
    while (Date.now() < end) {
      const text = await this.page.evaluate(() => Module.ccall("orbit_web_state", "string", [], []));
      state = text ? JSON.parse(text) : {};
      if (state.frame !== undefined && test(state)) return state;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(state)}`);
  }

  // The centre of a showing button, in the page's CSS pixels.
  async button(name) {
    const where = await this.page.evaluate((n) => Module.ccall("orbit_web_button", "string", ["string"], [n]), name);
    if (!where) throw new Error(`button ${name} is not showing`);
    const [x, y] = where.split(" ").map(Number);
    const box = await this.page.locator("#canvas").boundingBox();
    return { x: box.x + x, y: box.y + y };
  }

  async click(name) {
    const p = await this.button(name);
    await this.page.mouse.click(p.x, p.y);
  }

  async tap(name) {
    const p = await this.button(name);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  // Plays until the level runs: PLAY clicked as soon as it takes clicks (the loading screen
  // fades out over it first).
  async startLevel() {
    await this.until("the start screen", (s) => s.screens.start);
    for (let attempt = 0; attempt < 20; attempt++) {
      await this.click("PlayButton");
      try {
        return await this.until("the level to start", (s) => s.levelStarted, 500);
      } catch {}
    }
    throw new Error("PLAY never started the level");
  }

  // The page as the player sees it when they switch away, then back.
  async setHidden(hidden) {
    await this.page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  }

  // Resolves once every save committed so far has reached IndexedDB.
  async synced() {
    await this.page.waitForFunction(() => {
      const s = Module.orbit.storage;
      return s.syncs > 0 && !s.syncing && !s.since;
    }, null, { timeout: 20000 });
  }

  async canvasPixels() {
    const { decodePng } = await import("./png.mjs");
    return decodePng(await this.page.locator("#canvas").screenshot());
  }
}
