// Drives the operator console in the system Chromium against a real lumora-server --demo on
// loopback: sign in, close and reopen the campaign, find a player, refuse a broken content edit
// and publish a good one, export the finishers, and check that requests without a session or
// with a wrong CSRF token are refused. Screenshots of each page go to --out.
//   node console_test.mjs --server PATH --out DIR [--chromium PATH]
// Exits 77 (skipped) when Chromium or playwright-core is not installed.
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, delimiter } from "node:path";
import { createInterface } from "node:readline";

const SKIP = 77;
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));

function onPath(name) {
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    if (existsSync(join(dir, name))) return join(dir, name);
  }
  return null;
}

const chromiumPath = args.chromium || process.env.LUMORA_CHROMIUM || onPath("chromium") || onPath("chromium-browser");
if (!chromiumPath) {
  console.log("skipped: no Chromium on PATH (Debian's chromium package)");
  process.exit(SKIP);
}
let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch {
  console.log("skipped: playwright-core is not installed (scripts/setup installs it)");
  process.exit(SKIP);
}

const operator = "tester";
const password = "a long test password";
const player = "100000000000001";
const finisher = "100000000000010";
const work = mkdtempSync(join(tmpdir(), "lumora-console-"));
const db = join(work, "console.db");
const out = args.out || join(work, "screenshots");
mkdirSync(out, { recursive: true });

function check(condition, what) {
  if (!condition) throw new Error("failed: " + what);
  console.log("ok: " + what);
}

// The operator account, with its password on standard input as an operator would give it.
const added = spawnSync(args.server, ["--add-operator", operator, "--db", db], { input: password + "\n" });
check(added.status === 0, "lumora-server --add-operator adds an operator (" + added.stderr + ")");

const server = spawn(args.server, ["--demo", "--db", db, "--listen", "127.0.0.1:0"], {
  stdio: ["ignore", "pipe", "inherit"],
});
const base = await new Promise((resolve, reject) => {
  const lines = createInterface({ input: server.stdout });
  lines.once("line", (line) => resolve(line.match(/http:\/\/[^/]+/)[0]));
  server.once("exit", (code) => reject(new Error("the server stopped: " + code)));
});

// The game's own view, as the app asks for it.
const token = (await (await fetch(base + "/graph/dialog/oauth?client_id=1000000000001&scope=email&login_hint=" + player)).json()).access_token;
const game = async (endpoint) => (await fetch(base + "/" + endpoint, { headers: { Authorization: "Bearer " + token } })).json();
const openapp = async () => (await game("check-member.php?force&fbid=" + player)).openapp;
const price = async (toolid) =>
  (await game("load-shop.php?force&page=1&type=1&obj=16")).tool.find((t) => t.toolid === toolid).price;

const flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: flags,
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  chromiumSandbox: process.getuid() !== 0,
});
let failed = false;
try {
  const context = await browser.newContext({ viewport: { width: 1200, height: 900 }, acceptDownloads: true });
  const page = await context.newPage();
  page.on("pageerror", (e) => { failed = true; console.log("page error: " + e.message); });
  const shot = (name) => page.screenshot({ path: join(out, name + ".png"), fullPage: true });

  // Without a session nothing but the page answers, and a game token is no session.
  check((await context.request.get(base + "/admin/api/campaign")).status() === 401, "no session: the API answers 401");
  check((await context.request.get(base + "/admin/api/player?fbid=" + player,
    { headers: { Authorization: "Bearer " + token } })).status() === 401, "a game token gives no access");

  await page.goto(base + "/admin");
  await page.locator("#sign-in-page").waitFor();
  await page.fill("#sign-in-name", operator);
  await page.fill("#sign-in-password", "not the password");
  await page.click("#sign-in button[type=submit]");
  await page.locator("#sign-in-message", { hasText: "wrong name or password" }).waitFor();
  await shot("sign-in");
  await page.fill("#sign-in-password", password);
  await page.click("#sign-in button[type=submit]");
  await page.locator("#console").waitFor();
  check(await page.textContent("#operator-name") === operator, "signed in");

  // The campaign, closed and opened again, as the app's check-member.php sees it.
  await page.locator("#campaign-state", { hasText: "open" }).waitFor();
  check(await openapp() === "true", "check-member: openapp true before");
  await page.click("#close-campaign");
  await page.locator("#campaign-state", { hasText: "closed" }).waitFor();
  check(await openapp() === "false", "check-member: openapp false once closed");
  await shot("campaign-closed");
  await page.click("#open-campaign");
  await page.locator("#campaign-state", { hasText: "open" }).waitFor();
  check(await openapp() === "true", "check-member: openapp true once reopened");

  // A change with the session cookie but a wrong CSRF token is refused and changes nothing.
  const forged = await context.request.post(base + "/admin/api/campaign", {
    headers: { "Content-Type": "application/json", "X-CSRF-Token": "0".repeat(64) },
    data: { closed: true },
  });
  check(forged.status() === 403, "a wrong CSRF token is refused");
  check(await openapp() === "true", "the refused change changed nothing");

  // A donation from the game, so that the donation charts have something to draw.
  check((await game("send-donate.php?force&fbid=" + player + "&toolid=1&num=1")).status === "true", "a tool donated in the game");
  await page.click("nav button[data-page=figures]");
  await page.locator("#charts img").first().waitFor();
  await page.waitForFunction(() => [...document.querySelectorAll("#charts img")].every((i) => i.complete && i.naturalWidth > 0));
  await shot("figures");

  await page.click("nav button[data-page=players]");
  await page.fill("#player-query", "สมชาย");
  await page.click("#player-search button[type=submit]");
  await page.locator("#player-results button", { hasText: player }).click();
  await page.locator("#player-detail").waitFor();
  check((await page.textContent("#player-registration")).includes("phone"), "a player found and shown");
  await shot("player");

  // Content: a broken edit is refused and the game's reply stays; a good one reaches it.
  await page.click("nav button[data-page=content]");
  await page.selectOption("#content-section", "tools");
  const tools = JSON.parse(await page.inputValue("#content-value"));
  const before = await price(1);
  await page.fill("#content-value", JSON.stringify(tools.slice(1), null, 2));
  await page.click("#content-edit button[type=submit]");
  await page.locator("#content-message", { hasText: "Refused" }).waitFor();
  check(await price(1) === before, "a refused edit changes nothing in the game");
  await shot("content-refused");
  tools[0].price = before + 11;
  await page.fill("#content-value", JSON.stringify(tools, null, 2));
  await page.click("#content-edit button[type=submit]");
  await page.locator("#content-message", { hasText: "Published" }).waitFor();
  check(await price(1) === before + 11, "an accepted edit shows in load-shop.php");
  await page.locator("#content-history tbody tr").first().waitFor();
  await shot("content-published");

  // The finishers' export, downloaded and found in the audit list.
  await page.click("nav button[data-page=prizes]");
  await page.locator("#finishers tbody tr").first().waitFor();
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#export-finishers")]);
  const csv = readFileSync(await download.path(), "utf8");
  check(csv.includes("\r\n1," + finisher + ","), "the export lists the finisher");
  await page.locator("#finishers tbody td", { hasText: ":" }).nth(1).waitFor();
  await shot("prizes");
  await page.click("nav button[data-page=audit]");
  await page.locator("#audit tbody td", { hasText: "finishers exported" }).waitFor();
  check(true, "the export is in the audit list");
  await shot("audit");

  await page.click("#sign-out");
  await page.locator("#sign-in-page").waitFor();
  check((await context.request.get(base + "/admin/api/campaign")).status() === 401, "signed out: 401 again");
  check(!failed, "no script errors on the page");
} catch (e) {
  failed = true;
  console.log(e.stack || String(e));
} finally {
  await browser.close();
  server.kill("SIGTERM");
  rmSync(work, { recursive: true, force: true, maxRetries: 3 });
}
console.log("screenshots in " + out);
process.exit(failed ? 1 : 0);
