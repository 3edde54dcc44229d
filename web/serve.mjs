// Serves the web build: node web/serve.mjs [DIR]   (HOST=127.0.0.1, PORT=8080 by default)
// Sends the build's gzipped copy of a file to browsers that accept gzip. Only files inside DIR.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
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

export function createSiteServer(dir) {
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
    const file = request.method === "GET" || request.method === "HEAD" ? fileOf(root, path) : null;
    if (!file) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const name = path.split("/").pop();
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
  const server = createSiteServer(dir);
  server.listen(port, host, () => {
    const { port: bound } = server.address();
    console.log(`Serving ${dir} at:`);
    for (const a of addresses(host, bound)) console.log(`  ${a}`);
    if (host === "0.0.0.0")
      console.log("On a phone on the same network, open the second address (offline play and installing need localhost or https).");
    console.log("Ctrl-C stops it.");
  });
}
