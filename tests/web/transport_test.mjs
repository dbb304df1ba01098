// The browser's transport (fetch with an AbortController) in the system Chromium against peers
// that send too much, forever, or nothing at all: each ends as a transport error, timeouts run
// only on the engine's clock, and a transport that goes with transfers in flight leaves nothing
// behind. The same cases as the native transport's tests.
//   node transport_test.mjs --check DIR [--chromium PATH]
// DIR holds transport_check.js and .wasm (scripts/web). Exits 77 (skipped) without them,
// Chromium or playwright-core.
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { args, browserKit, needFile } from "./browser.mjs";
import { gzipSync } from "node:zlib";

needFile(args.check, "transport_check.wasm");
const { chromium, chromiumPath } = await browserKit();

const replyLimit = 4 * 1024 * 1024;
const bomb = gzipSync(Buffer.alloc(64 << 20, " "));  // about 64 KB on the wire
const held = new Set();

// Writes `chunk` until the client hangs up or `total` bytes have gone.
function stream(res, chunk, total) {
  const block = Buffer.alloc(chunk, " ");
  let sent = 0;
  const more = () => {
    while (sent < total && !res.destroyed) {
      sent += chunk;
      if (!res.write(block)) return res.once("drain", more);
    }
    if (!res.destroyed) res.end();
  };
  more();
}

const peer = createServer((req, res) => {
  const files = { "/transport_check.js": "text/javascript", "/transport_check.wasm": "application/wasm" };
  if (files[req.url]) {
    res.writeHead(200, { "Content-Type": files[req.url] });
    return res.end(readFileSync(join(args.check, req.url.slice(1))));
  }
  const json = { "Content-Type": "application/json" };
  switch (req.url) {
    case "/":
      res.writeHead(200, { "Content-Type": "text/html" });
      return res.end("<!doctype html><script>var Module = { onRuntimeInitialized() { window.ready = true; } };</script>" +
        "<script src='transport_check.js'></script>");
    case "/bomb.php":
      res.writeHead(200, { ...json, "Content-Encoding": "gzip", "Content-Length": bomb.length });
      return res.end(bomb);
    case "/endless.php":
      res.writeHead(200, json);
      return stream(res, 64 * 1024, 256 << 20);
    case "/announced.php":
      res.writeHead(200, { ...json, "Content-Length": 1e9 });
      return stream(res, 64 * 1024, 8 << 20);
    case "/exact.php":
      res.writeHead(200, { ...json, "Content-Length": replyLimit });
      return stream(res, replyLimit / 64, replyLimit);
    case "/big.png":
      res.writeHead(200, { "Content-Type": "image/png", "Content-Length": 6 << 20 });
      return stream(res, 1 << 20, 6 << 20);
    case "/stall.php":
      res.writeHead(200, { ...json, "Content-Length": 100 });
      res.write('{"partial":');
      return held.add(res);
    case "/silent.php":
      return held.add(res);
    default:
      res.writeHead(404);
      return res.end();
  }
});
await new Promise((resolve) => peer.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${peer.address().port}`;

function check(condition, what) {
  if (!condition) throw new Error("failed: " + what);
  console.log("ok: " + what);
}

const browser = await chromium.launch({ executablePath: chromiumPath, args: ["--headless"],
  chromiumSandbox: process.getuid() !== 0 });
let failed = false;
try {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(base + "/");
  await page.waitForFunction(() => window.ready);
  await page.evaluate(() => {
    const call = (name, ...a) => Module.ccall(name, "number", a.map((v) => (typeof v === "string" ? "string" : "number")), a);
    window.t = {
      call,
      check: call("check_create"),
      send(path, picture = 0) { return call("check_send", this.check, location.origin + path, picture); },
      frame(ms, counts) { call("check_frame", this.check, ms, counts ? 1 : 0); },
      status(id) { return call("check_status", this.check, id); },
      size(id) { return call("check_body_size", this.check, id); },
      // Frames that do not count towards timeouts, with the page's own loop running between.
      async waitFor(done, ms = 10000) {
        const until = Date.now() + ms;
        while (!done() && Date.now() < until) {
          this.frame(0, false);
          await new Promise((r) => setTimeout(r, 5));
        }
      },
      async reply(path, picture = 0) {
        const id = this.send(path, picture);
        await this.waitFor(() => this.status(id) !== -1);
        return { status: this.status(id), size: this.size(id) };
      },
    };
  });
  const reply = (path, picture = 0) => page.evaluate(([p, pic]) => window.t.reply(p, pic), [path, picture]);

  for (const [name, path, ok] of [["64 MB of blanks, gzipped", "/bomb.php", false],
    ["an endless stream", "/endless.php", false], ["a length above the limit", "/announced.php", false],
    ["exactly the limit", "/exact.php", true]]) {
    const r = await reply(path);
    check(ok ? r.status === 200 && r.size === replyLimit : r.status === 0 && r.size === 0,
      `${name}: ${ok ? "the whole reply" : "a transport error"} (status ${r.status}, ${r.size} bytes)`);
  }
  const picture = await reply("/big.png", 1);
  const notPicture = await reply("/big.png", 0);
  check(picture.status === 200 && picture.size === 6 << 20 && notPicture.status === 0,
    "pictures may be larger than JSON replies");

  // A stalled body and headers that never come end on the engine's clock and only there.
  for (const [name, path, limit] of [["a stalled reply", "/stall.php", "check_stall_timeout"],
    ["a peer that never answers", "/silent.php", "check_connect_timeout"]]) {
    const outcome = await page.evaluate(async ([p, l]) => {
      const t = window.t;
      const timeout = t.call(l);
      const id = t.send(p);
      await new Promise((r) => setTimeout(r, 300));
      t.frame(0, false);
      const waited = t.status(id);
      t.frame(0, true);  // the last progress is counted
      t.frame(timeout - 1000, true);
      const before = t.status(id);
      t.frame(2000, true);
      return { waited, before, after: t.status(id) };
    }, [path, limit]);
    check(outcome.waited === -1 && outcome.before === -1 && outcome.after === 0,
      `${name} times out on the clock (${JSON.stringify(outcome)})`);
  }

  // A transport that goes with a transfer in flight aborts it; nothing of it comes back.
  const afterwards = await page.evaluate(async () => {
    const t = window.t;
    t.send("/endless.php");
    await new Promise((r) => setTimeout(r, 100));
    t.call("check_destroy", t.check);
    await new Promise((r) => setTimeout(r, 300));
    t.check = t.call("check_create");
    return t.reply("/exact.php");
  });
  check(afterwards.status === 200 && errors.length === 0,
    `a transport gone mid-transfer leaves nothing behind (${errors.join("; ") || "no page errors"})`);
} catch (e) {
  failed = true;
  console.log(e.stack || String(e));
} finally {
  await browser.close();
  for (const res of held) res.destroy();
  peer.close();
}
process.exit(failed ? 1 : 0);
