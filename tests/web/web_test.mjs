// The web build in the system Chromium, as a touch phone at 540x960 and at 1080x2340, against a
// real lumora-server --demo that serves it at /play/: a new player signs in through the
// stand-in, registers with Thai typed into the page's own input, picks a runner and a zone,
// takes the daily prize and buys a tool; the page is reloaded and the player lands on the run
// screen with the pictures downloaded before. The title and run screens are compared with the
// native build's screenshots at the same size.
//   node web_test.mjs --server PATH --lumora PATH --web DIR --out DIR [--chromium PATH]
// Exits 77 (skipped) when the web build, Chromium or playwright-core is missing.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { args, browserKit, needFile } from "./browser.mjs";

needFile(args.web, "lumora.wasm");
const { chromium, chromiumPath } = await browserKit();

// A demo account that has signed in once and done nothing else.
const newcomer = "100000000000002";
// The demo world's runner, who has coins to spend.
const runner = "100000000000001";
const work = mkdtempSync(join(tmpdir(), "lumora-web-"));
const out = args.out || join(work, "screenshots");
mkdirSync(out, { recursive: true });

function check(condition, what) {
  if (!condition) throw new Error("failed: " + what);
  console.log("ok: " + what);
}

function firstLine(child) {
  return new Promise((resolve, reject) => {
    createInterface({ input: child.stdout }).once("line", resolve);
    child.once("exit", (code) => reject(new Error("stopped early: " + code)));
  });
}

// A fresh demo world for each phone, so that each registers the same newcomer.
async function startServer(name) {
  const server = spawn(args.server, ["--demo", "--db", join(work, name + ".db"), "--listen", "127.0.0.1:0",
    "--web", args.web], { stdio: ["ignore", "pipe", "inherit"] });
  const base = (await firstLine(server)).match(/http:\/\/[^/\s]+/)[0];
  return { server, base };
}

// The native game's screenshot of the same screen at the same size, through its own driver.
async function nativeScreens(base, width, height, dir) {
  const app = spawn(args.lumora, ["--headless", "--automation", "--screen", `${width}x${height}`, "--fb-user", newcomer,
    "--host", base + "/", "--graph", base + "/graph/", "--data-dir", join(dir, "native-data")],
    { stdio: ["pipe", "pipe", "inherit"], env: { ...process.env, SDL_AUDIODRIVER: "dummy", SDL_VIDEODRIVER: "offscreen" } });
  const lines = createInterface({ input: app.stdout });
  const replies = [];
  let waiting = null;
  lines.on("line", (l) => (waiting ? (waiting(JSON.parse(l)), (waiting = null)) : replies.push(JSON.parse(l))));
  const send = (cmd) => new Promise((resolve) => {
    waiting = resolve;
    app.stdin.write(JSON.stringify(cmd) + "\n");
  });
  const shots = {};
  shots.title = join(dir, "native-title.png");
  await send({ cmd: "screenshot", path: shots.title });
  await send({ cmd: "settle" });
  await send({ cmd: "tap", id: "startButton" });
  await send({ cmd: "settle" });
  shots.run = join(dir, "native-run.png");
  await send({ cmd: "screenshot", path: shots.run });
  await send({ cmd: "quit" });
  return shots;
}

// Share of pixels whose colour differs from the other picture's near it by more than tolerance
// levels in some channel, measured in the page's own canvas, over the rows in the bands given as
// fractions of the height.
async function differingShare(page, pathA, pathB, tolerance, bands = [[0, 1]]) {
  const url = (p) => "data:image/png;base64," + readFileSync(p).toString("base64");
  return page.evaluate(async ([a, b, tol, bands]) => {
    const load = (src) => new Promise((ok, fail) => {
      const img = new Image();
      img.onload = () => ok(img);
      img.onerror = fail;
      img.src = src;
    });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    if (ia.width !== ib.width || ia.height !== ib.height) return 1;
    const pixels = (img) => {
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let differ = 0, counted = 0;
    for (const [from, to] of bands) {
      for (let y = Math.floor(from * ia.height); y < Math.floor(to * ia.height); y++) {
        for (let x = 0; x < ia.width; x++) {
          const i = (y * ia.width + x) * 4;
          counted++;
          // The browser's GPU renderer and the native software renderer may place a scaled
          // picture's edge a pixel apart: a pixel matches when one of the other's 3x3 does.
          let near = false;
          for (let dy = -1; dy <= 1 && !near; dy++) {
            for (let dx = -1; dx <= 1 && !near; dx++) {
              const xx = Math.min(ia.width - 1, Math.max(0, x + dx));
              const yy = Math.min(ia.height - 1, Math.max(0, y + dy));
              const j = (yy * ia.width + xx) * 4;
              near = Math.abs(pa[i] - pb[j]) <= tol && Math.abs(pa[i + 1] - pb[j + 1]) <= tol &&
                     Math.abs(pa[i + 2] - pb[j + 2]) <= tol;
            }
          }
          if (!near) differ++;
        }
      }
    }
    return differ / counted;
  }, [url(pathA), url(pathB), tolerance, bands]);
}

const phones = [
  { name: "540x960", viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 },
  { name: "1080x2340", viewport: { width: 360, height: 780 }, deviceScaleFactor: 3 },
];

const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ["--headless", "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync"],
  chromiumSandbox: process.getuid() !== 0,
});
let failed = false;
const servers = [];
try {
  for (const phone of phones) {
    const width = phone.viewport.width * phone.deviceScaleFactor;
    const height = phone.viewport.height * phone.deviceScaleFactor;
    const dir = join(out, phone.name);
    mkdirSync(dir, { recursive: true });
    const { server, base } = await startServer(phone.name);
    servers.push(server);
    console.log(`# ${phone.name} against ${base}`);

    const context = await browser.newContext({ viewport: phone.viewport, deviceScaleFactor: phone.deviceScaleFactor,
      isMobile: true, hasTouch: true });
    const page = await context.newPage();
    page.on("pageerror", (e) => console.log("page error: " + e.message));
    const started = Date.now();
    await page.goto(`${base}/play/?automation=1&fb-user=${newcomer}`);
    await page.waitForFunction(() => window.lumora && window.lumora.ready(), null, { timeout: 30000 });
    const load = await page.evaluate(() => {
      const shown = window.Module.titleShownAt;
      const before = performance.getEntriesByType("resource").filter((r) => r.responseEnd <= shown);
      return { shown, bytes: before.reduce((n, r) => n + r.transferSize, 0) };
    });
    console.log(`# title drawn ${load.shown.toFixed(0)} ms after navigation, ${(load.bytes / 1e6).toFixed(2)} MB fetched before it; ` +
      `everything in ${Date.now() - started} ms`);

    const run = (cmd) => page.evaluate((c) => window.lumora.command(c), cmd);
    const settle = () => page.evaluate(() => window.lumora.settle(10000));
    const state = async () => (await run({ cmd: "state" })).appData;
    const screen = async () => (await run({ cmd: "tree" })).screen;
    const nodes = async () => {
      const flat = [];
      const walk = (n) => { flat.push(n); (n.children || []).forEach(walk); };
      walk((await run({ cmd: "tree" })).tree);
      return flat.filter((n) => n.shown);
    };
    const node = async (id) => (await nodes()).find((n) => n.id === id);
    // A finger on the object's centre, through the page's touch events.
    const touch = async (id) => {
      const n = await node(id);
      if (!n) throw new Error("nothing shown has the id " + id);
      const p = await page.evaluate(([x, y]) => window.lumora.pagePoint(x, y), [n.x + n.width / 2, n.y + n.height / 2]);
      await page.touchscreen.tap(p.x, p.y);
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    };
    const typeThrough = async (id, text) => {
      await touch(id);
      await page.waitForSelector("#lumora-input", { state: "visible" });
      check(await page.evaluate(() => document.activeElement && document.activeElement.id === "lumora-input"),
        `the page's input takes the focus over "${id}"`);
      await page.keyboard.insertText(text);
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    };
    const type = (id, text) => run({ cmd: "type", id, text });
    const next = async (expected) => {
      await touch("btn_next");
      await settle();
      const now = await screen();
      check(now === expected, `on to ${expected} (${now}, alerts ${JSON.stringify((await run({ cmd: "alerts" })).alerts)})`);
    };

    // The title at the start of virtual time, as the native driver shows it first; the
    // pictures are decoded two a frame, and frames take no virtual time.
    await page.evaluate(() => new Promise((r) => { let n = 0; (function f() { if (++n > 60) r(); else requestAnimationFrame(f); })(); }));
    const webTitle = join(dir, "title.png");
    await page.locator("#canvas").screenshot({ path: webTitle });
    check(await screen() === "home", "the title screen shows");
    await settle();

    // Headless Chromium lets audio start untouched; a phone's browser holds it until a tap, as
    // the suspended context here stands for.
    const audio = () => page.evaluate(() => window.Module.SDL2.audioContext.state);
    await page.evaluate(() => window.Module.SDL2.audioContext.suspend());
    const silent = await audio();
    await touch("startButton");
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === "running", null, { timeout: 5000 })
      .catch(() => {});
    check(silent === "suspended" && await audio() === "running", "sound starts at the first tap");
    await settle();
    check(await screen() === "register", "the newcomer signed in through the stand-in lands on registration");

    // Thai through the page's input: tone marks and stacked vowels arrive as typed.
    const firstname = "น้ำผึ้ง";
    const lastname = "ศรีสุขใจ";
    await typeThrough("firstname", firstname);
    await typeThrough("lastname", lastname);
    const typed = [(await node("firstname")).text, (await node("lastname")).text];
    check(typed[0] === firstname && typed[1] === lastname, `the names arrive exactly as typed (${typed.join(" ")})`);
    await touch("female");
    // An input method composes a syllable before it settles: only the settled text counts.
    const ime = await context.newCDPSession(page);
    await touch("work");
    await page.waitForSelector("#lumora-input", { state: "visible" });
    await ime.send("Input.imeSetComposition", { text: "ครู", selectionStart: 3, selectionEnd: 3 });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const composing = (await node("work")).text;
    await ime.send("Input.insertText", { text: "ครูผู้ช่วย" });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const work = (await node("work")).text;
    check(composing === "" && work === "ครูผู้ช่วย", `composed text arrives once settled ("${composing}", then "${work}")`);
    await next("register2");
    const reg = (await state()).reg;
    check(reg.firstname === firstname && reg.lastname === lastname, "the form holds them");
    // A paste past the field's limit is cut to it, in the field and in the page's input.
    await typeThrough("day", "0123456789 and more");
    const cut = [(await node("day")).text, await page.inputValue("#lumora-input")];
    check(cut[0] === "0123456789" && cut[1] === cut[0], `a field's limit holds (${cut.join(", ")})`);
    for (const [id, text] of [["day", "01"], ["month", "5"], ["year", "2530"], ["phone", "0812345678"],
      ["number", "12/3"], ["moo", "4"]]) await type(id, text);
    await next("register3");
    for (const [id, text] of [["village", "หมู่บ้านสุขใจ"], ["building", "-"], ["soi", "ซอย 5"], ["road", "พหลโยธิน"],
      ["tambon", "ลาดยาว"]]) await type(id, text);
    await next("register4");
    for (const [id, text] of [["amphoe", "จตุจักร"], ["province", "กรุงเทพมหานคร"], ["postcode", "10900"]]) {
      await type(id, text);
    }
    await touch("signCheckbox");
    await touch("readCheckbox");
    await next("register5");
    await next("selectcharacter");
    await touch("chooseButton");
    await settle();
    check(await screen() === "selectrun", "a runner is picked");
    await touch("zone3");
    await settle();
    check(await screen() === "playGame", "a zone is picked and the run starts");
    check(!!(await node("popupDaily")), "the daily prize greets the new runner");

    // The prize is the server's on showing; the header shows the coins it counts.
    await touch("backButton");
    await settle();
    check(!(await node("popupDaily")), "the daily prize is taken");
    const afterPrize = (await state()).me.coin;
    const coinText = (n) => n.toLocaleString("en-US");
    check(afterPrize > 0 && (await nodes()).some((n) => n.text === "x " + coinText(afterPrize)),
      `the header shows the coins (${afterPrize})`);

    // For the record, not a pass mark: how often the page draws the run screen.
    const frameMs = await page.evaluate(() => new Promise((r) => {
      const times = [];
      (function f(t) { times.push(t); if (times.length > 60) r((times[60] - times[0]) / 60); else requestAnimationFrame(f); })(performance.now());
    }));
    console.log(`# run screen: a frame every ${frameMs.toFixed(1)} ms`);
    const webRun = join(dir, "run.png");
    await page.locator("#canvas").screenshot({ path: webRun });
    const saved = await page.evaluate(async () => {
      await window.lumora.save();
      const list = (d) => { try { return window.Module.FS.readdir(d).filter((f) => f[0] !== "."); } catch { return []; } };
      return [...list("/data/documents"), ...list("/data/caches")];
    });
    check(saved.length > 0, `downloaded pictures are in the data folder (${saved.length})`);

    await page.reload();
    await page.waitForFunction(() => window.lumora && window.lumora.ready(), null, { timeout: 30000 });
    const kept = await page.evaluate(() => {
      const list = (d) => { try { return window.Module.FS.readdir(d).filter((f) => f[0] !== "."); } catch { return []; } };
      return [...list("/data/documents"), ...list("/data/caches")];
    });
    check(saved.every((f) => kept.includes(f)), "the downloaded pictures are kept across the reload");
    await settle();
    await touch("startButton");
    await settle();
    check(await screen() === "playGame", "after the reload the player lands on the run screen");

    // The newcomer's 50 coins buy nothing yet: the demo world's runner, with 1,550, shops.
    await page.goto(`${base}/play/?automation=1&fb-user=${runner}`);
    await page.waitForFunction(() => window.lumora && window.lumora.ready(), null, { timeout: 30000 });
    await settle();
    await touch("startButton");
    await settle();
    check(await screen() === "playGame", "the demo runner lands on the run screen");
    await touch("backButton");  // today's prize: 50 coins
    await settle();
    const beforeShop = (await state()).me.coin;
    await touch("btn_shop");
    await settle();
    const price = 150;  // the third dental tool of the demo shop
    await touch("buyButton3");
    await settle();
    const alerts = (await run({ cmd: "alerts" })).alerts;
    check(alerts.length === 1 && alerts[0].message === "ซื้อแล้ว", "the purchase is confirmed");
    await run({ cmd: "alert", button: "OK" });
    const coins = (await state()).me.coin;
    check(coins === beforeShop - price, `the server's coins after the purchase (${beforeShop} to ${coins})`);
    check((await nodes()).some((n) => n.text === coinText(coins)), "the shop shows them");
    await touch("gobackButton");
    await settle();

    const native = await nativeScreens(base, width, height, dir);
    // The run screen's road and runners move with the clock: its header and bars are compared.
    // Text drawn over scaled pictures there lands up to two pixels apart on the GPU.
    for (const [what, web, bands, most] of [["title", webTitle, [[0, 1]], 0.01],
      ["run", webRun, [[0, 0.15], [0.72, 1]], 0.03]]) {
      const share = await differingShare(page, web, native[what], 16, bands);
      console.log(`# ${what}: ${(share * 100).toFixed(2)}% of pixels differ by more than 16 levels`);
      check(share < most, `the ${what} screen looks as the native build's`);
    }
    await context.close();
  }
} catch (e) {
  failed = true;
  console.log(e.stack || String(e));
} finally {
  await browser.close();
  for (const s of servers) s.kill();
  rmSync(work, { recursive: true, force: true, maxRetries: 3 });
}
process.exit(failed ? 1 : 0);
