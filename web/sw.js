// Keeps this build for offline starts. Each build has its own cache; a new build replaces it.
const VERSION = "@VERSION@";
const CACHE = "orbitmerge-" + VERSION;
const FILES = ["./", "index.html", "orbitmerge.js", "orbitmerge.wasm", "orbitmerge.data",
  "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png", @PAGE_MODULES@];
// Served fresh when the network answers, so a changed file of remote values reaches players.
const NETWORK_FIRST = new Set(["remote-config.json"]);

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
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
    event.respondWith(fetch(event.request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(event.request, copy));
      }
      return response;
    }).catch(() => caches.match(event.request).then((hit) => hit || Response.error())));
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
