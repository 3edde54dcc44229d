// Keeps this build for offline starts. Each build has its own cache; a new build replaces it.
const VERSION = "@VERSION@";
const CACHE = "orbitmerge-" + VERSION;
const FILES = ["./", "index.html", "orbitmerge.js", "orbitmerge.wasm", "orbitmerge.data",
  "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png", @PAGE_MODULES@];
// Served fresh when the network answers within NETWORK_WAIT_MS, so a changed file of remote values
// reaches players; a server that never answers gets the kept copy instead.
const NETWORK_FIRST = new Set(["remote-config.json"]);
const NETWORK_WAIT_MS = 3000;

function fetchWithin(request, ms) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), ms);
  return fetch(request, { signal: abort.signal }).finally(() => clearTimeout(timer));
}

// The remote values are kept from the first visit on, so an offline start plays with the values of
// the last one; a site without the file, or a server that does not answer, keeps none.
function keepRemoteValues(cache) {
  return fetchWithin("remote-config.json", NETWORK_WAIT_MS)
    .then((response) => (response.ok ? cache.put("remote-config.json", response) : undefined))
    .catch(() => {});
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all([cache.addAll(FILES), keepRemoteValues(cache)]))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("orbitmerge-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  const name = url.pathname.split("/").pop();
  if (NETWORK_FIRST.has(name)) {
    event.respondWith(fetchWithin(event.request, NETWORK_WAIT_MS).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(event.request, copy));
      }
      return response;
    }).catch(() => caches.open(CACHE).then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((hit) => hit || Response.error())));
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
