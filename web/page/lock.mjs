// One game per origin at a time: two tabs on the same save would each write their own progress over
// the other's. The tab that holds the lock plays; another says so and writes nothing until the
// player moves the game to it: the first tab then saves, stops and lets go.
const NAME = "orbitmerge-game";
const HAND_OVER_MS = 5000; // a tab that does not let go in this time (frozen, say) loses the game
// Where the browser has no Web Locks (an address that is not https or localhost): a record in
// localStorage that its holder renews, taken as free once it is older than STALE_MS.
const RECORD = "orbitmerge-game-lock", BEAT_MS = 1000, STALE_MS = 4000;
const me = Math.random().toString(36).slice(2) + Date.now().toString(36);

// Held until the page goes, or until another tab asks and `handOver` has finished.
function holding(handOver) {
  return new Promise((release) => {
    const channel = new BroadcastChannel(NAME);
    channel.onmessage = (event) => {
      if (event.data !== "hand-over") return;
      channel.close();
      Promise.resolve().then(handOver).finally(release);
    };
  });
}

function webLock(options, lost, handOver) {
  return new Promise((granted, refused) => {
    navigator.locks.request(NAME, options, (lock) => {
      granted(lock !== null);
      return lock ? holding(handOver) : undefined;
    }).catch((e) => {
      if (e.name === "AbortError" && !options.signal) lost(); // taken by a tab that stole it
      else refused(e);
    });
  });
}

function readRecord() {
  try { return JSON.parse(localStorage.getItem(RECORD)) || null; } catch (e) { return null; }
}

function recordLock(steal, lost) {
  const held = readRecord();
  if (!steal && held && held.id !== me && Date.now() - held.time < STALE_MS) return Promise.resolve(false);
  const write = () => localStorage.setItem(RECORD, JSON.stringify({ id: me, time: Date.now() }));
  try { write(); } catch (e) { return Promise.resolve(true); }
  const timer = setInterval(() => {
    const now = readRecord();
    if (now && now.id !== me) { clearInterval(timer); lost(); return; }
    try { write(); } catch (e) {}
  }, BEAT_MS);
  window.addEventListener("pagehide", () => {
    if (readRecord()?.id === me) localStorage.removeItem(RECORD);
  });
  return Promise.resolve(true);
}

// Resolves true when this tab holds the game, false when another does. `lost` runs if another
// tab takes it without a hand-over; `handOver` (saving, stopping) runs when another tab asks.
export function acquire({ lost, handOver }) {
  return navigator.locks ? webLock({ ifAvailable: true }, lost, handOver) : recordLock(false, lost);
}

// Asks the tab holding the game to hand it over, and takes it if that tab does not answer.
export async function takeOver({ lost, handOver }) {
  if (!navigator.locks) return recordLock(true, lost);
  const channel = new BroadcastChannel(NAME);
  channel.postMessage("hand-over");
  channel.close();
  try {
    return await webLock({ signal: AbortSignal.timeout(HAND_OVER_MS) }, lost, handOver);
  } catch (e) {
    return webLock({ steal: true }, lost, handOver);
  }
}
