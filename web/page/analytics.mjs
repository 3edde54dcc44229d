// Sends the game's analytics batches (platform/WebAnalyticsTransport.cpp) with fetch: keepalive, so
// a batch posted as the page goes away still goes, and gzipped where the browser can compress. A
// batch posted while the page goes away (leaving) is sent plain: nothing waits for a compression
// then. The answer goes back to the game, which keeps every event queued until one says 2xx.
const KEEPALIVE_BYTES = 60000; // what a browser lets keepalive requests carry at once, with room

async function bodyOf(lines, leaving) {
  if (leaving || typeof CompressionStream === "undefined") return { body: lines, gzip: false };
  const packed = new Blob([lines]).stream().pipeThrough(new CompressionStream("gzip"));
  return { body: new Uint8Array(await new Response(packed).arrayBuffer()), gzip: true };
}

async function send(url, key, lines, leaving) {
  const { body, gzip } = await bodyOf(lines, leaving);
  const headers = { "Content-Type": "application/x-ndjson", Authorization: "Bearer " + key };
  if (gzip) headers["Content-Encoding"] = "gzip";
  const size = typeof body === "string" ? new TextEncoder().encode(body).length : body.length;
  return fetch(url, { method: "POST", headers, body, keepalive: size <= KEEPALIVE_BYTES, credentials: "omit" });
}

// Module.orbit.analyticsPost: the game's one post at a time.
export function analyticsPoster(Module) {
  const answer = (status, retryAfter) =>
    Module.ccall("OnWebAnalyticsResult", null, ["number", "number"], [status, retryAfter]);
  return (url, key, lines, leaving) => {
    send(url, key, lines, leaving).then(
      (response) => answer(response.status, Number(response.headers.get("Retry-After")) || 0),
      () => answer(0, 0));
  };
}
