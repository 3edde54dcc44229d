// remote-config.json beside this page, when there is one; the game reads it like the desktop's.
// A server that never answers must not hold the start: after WAIT_MS the copy the service worker
// keeps is used, or none (the game's built-in values).
const FILE = "remote-config.json", WAIT_MS = 3000;

async function fetchWithin(ms) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), ms);
  try {
    const response = await fetch(FILE, { cache: "no-cache", signal: abort.signal });
    return response.ok ? await response.text() : null;
  } finally {
    clearTimeout(timer);
  }
}

async function cachedCopy() {
  if (!("caches" in window)) return null;
  const hit = await caches.match(FILE).catch(() => null);
  return hit ? hit.text() : null;
}

export async function remoteConfigText() {
  try {
    const text = await fetchWithin(WAIT_MS);
    if (text !== null) return text;
  } catch (e) {
    console.warn("Orbit Merge: " + FILE + " did not come (" + (e.name === "AbortError" ? "no answer in " + WAIT_MS + " ms" : e.message) + "); using the kept copy or the built-in values.");
  }
  return cachedCopy();
}

// A preRun step: the game's main() waits for the file asked for at the page's start.
export function writeRemoteConfig(Module, asked) {
  Module.addRunDependency("orbit-remote-config");
  asked.catch(() => null).then((text) => {
    if (text !== null) Module.FS.writeFile("/" + FILE, text);
    Module.removeRunDependency("orbit-remote-config");
  });
}
