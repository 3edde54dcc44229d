// Serves the web build: node web/serve.mjs [DIR]   (HOST=127.0.0.1, PORT=8080 by default)
// Sends the build's gzipped copy of a file to browsers that accept gzip. Only files inside DIR.
// With COLLECT (a collector's http://127.0.0.1:PORT) and ANALYTICS_KEY set, as make web-serve does,
// the page's analytics go to that collector: remote-config.json is served with analytics_url
// "/collect" and the key, and POST /collect is passed on to the collector, so the page posts to its
// own origin and the browser asks no CORS questions.
import { createServer, request as httpRequest } from "node:http";
import { createReadStream, readFileSync, statSync } from "node:fs";
import { networkInterfaces } from "node:os";
import { extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png",
};
// The page and the worker are looked at on every visit so a new build is found; the rest is
// named by the page that the worker versions.
const ALWAYS_CHECK = new Set(["index.html", "sw.js", "remote-config.json", "manifest.webmanifest"]);

function fileOf(root, path) {
  const file = resolve(root, "." + path);
  if (file !== root && !file.startsWith(root + sep)) return null;
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

// The collector's answer to a batch posted to /collect, passed back as it came.
function forward(collect, request, response) {
  const headers = {};
  for (const name of ["authorization", "content-type", "content-encoding", "content-length"])
    if (request.headers[name]) headers[name] = request.headers[name];
  const upstream = httpRequest(collect + "/collect", { method: "POST", headers }, (answer) => {
    response.writeHead(answer.statusCode, {
      "Content-Type": answer.headers["content-type"] || "application/json",
      ...(answer.headers["retry-after"] ? { "Retry-After": answer.headers["retry-after"] } : {}),
    });
    answer.pipe(response);
  });
  upstream.on("error", () => response.writeHead(502, { "Content-Type": "text/plain" }).end("no collector\n"));
  request.pipe(upstream);
}

// remote-config.json with the collector's address and key on top of what the build ships.
function remoteWithAnalytics(file, key) {
  let values = {};
  try {
    values = JSON.parse(readFileSync(file, "utf8"));
  } catch {
    values = {};
  }
  return JSON.stringify({ ...values, analytics_url: "/collect", analytics_key: key });
}

export function createSiteServer(dir, analytics = {}) {
  const root = resolve(dir);
  return createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    if (analytics.collect && path === "/collect" && request.method === "POST") {
      forward(analytics.collect, request, response);
      return;
    }
    const file = request.method === "GET" || request.method === "HEAD" ? fileOf(root, path) : null;
    if (!file) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const name = path.split("/").pop();
    if (analytics.collect && path === "/remote-config.json") {
      const body = remoteWithAnalytics(file, analytics.key || "");
      response.writeHead(200, { "Content-Type": TYPES[".json"], "Cache-Control": "no-cache" });
      response.end(request.method === "HEAD" ? undefined : body);
      return;
    }
    const headers = {
      "Content-Type": TYPES[extname(file)] || "application/octet-stream",
      "Cache-Control": ALWAYS_CHECK.has(name) ? "no-cache" : "public, max-age=3600",
      "X-Content-Type-Options": "nosniff",
      Vary: "Accept-Encoding",
    };
    let send = file;
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "") && fileOf(root, path + ".gz")) {
      send = file + ".gz";
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = statSync(send).size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") response.end();
    else createReadStream(send).pipe(response);
  });
}

function addresses(host, port) {
  if (host !== "0.0.0.0") return [`http://${host}:${port}/`];
  const found = [`http://127.0.0.1:${port}/`];
  for (const list of Object.values(networkInterfaces()))
    for (const a of list || []) if (a.family === "IPv4" && !a.internal) found.push(`http://${a.address}:${port}/`);
  return found;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2] || "build/web";
  const host = process.env.HOST || "127.0.0.1";
  const port = Number(process.env.PORT || 8080);
  if (!fileOf(resolve(dir), "/index.html")) {
    console.error(`serve: no ${join(dir, "index.html")}; run \`make web\` first`);
    process.exit(2);
  }
  const server = createSiteServer(dir, { collect: process.env.COLLECT, key: process.env.ANALYTICS_KEY });
  server.listen(port, host, () => {
    const { port: bound } = server.address();
    console.log(`Serving ${dir} at:`);
    for (const a of addresses(host, bound)) console.log(`  ${a}`);
    if (host === "0.0.0.0")
      console.log("On a phone on the same network, open the second address (offline play and installing need localhost or https).");
    if (process.env.COLLECT) console.log(`Analytics go to the collector at ${process.env.COLLECT}.`);
    console.log("Ctrl-C stops it.");
  });
}
