// Drives the operator console in the system Chromium against a real lumora-server --demo on
// loopback: sign in, close and reopen the campaign, find a player, refuse a broken content edit
// and publish a good one, export the finishers, and check that requests without a session or
// with a wrong CSRF token are refused. Then as a campaign team works: two operators editing one
// section at once (the second told and merging), a rollback of one section, made-up names that
// never lock a real operator out, the participant list filtered, sorted, paged and exported, an
// address corrected, a change kept across an ended session, an operator disabled, and finishing
// ranks unique across restarts with other time scales; with --postgres-file, search compared on
// SQLite and PostgreSQL. Screenshots of each page go to --out.
//   node console_test.mjs --server PATH --out DIR [--chromium PATH] [--postgres-file FILE]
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

// A demo server on loopback; answers it and the address it listens on.
async function startServer(database, extra = []) {
  const proc = spawn(args.server, ["--demo", "--db", database, "--listen", "127.0.0.1:0", ...extra], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const address = await new Promise((resolve, reject) => {
    const lines = createInterface({ input: proc.stdout });
    lines.once("line", (line) => resolve(line.match(/http:\/\/[^/]+/)[0]));
    proc.once("exit", (code) => reject(new Error("the server stopped: " + code)));
  });
  return { proc, address };
}
async function stopServer(s) {
  const exited = new Promise((resolve) => s.proc.once("exit", resolve));
  s.proc.kill("SIGTERM");
  await exited;
}
let server = await startServer(db);
let base = server.address;
const servers = [];

// The game's own view, as the app asks for it.
const signInGame = async () => (await (await fetch(base + "/graph/dialog/oauth?client_id=1000000000001&scope=email&login_hint=" + player)).json()).access_token;
let token = await signInGame();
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
  // So is a content edit typed as the session ends: it is published after signing in.
  await page.click("nav button[data-page=content]");
  await page.uncheck("#content-as-json");
  await page.selectOption("#content-section", "tools");
  await page.locator("#content-form table").waitFor();
  const price3 = await price(3);
  await page.fill("input[aria-label='price of 3']", String(price3 + 3));
  await context.clearCookies();
  await page.click("#content-edit button[type=submit]");
  await page.locator("#pending-note", { hasText: "session ended" }).waitFor();
  await page.fill("#sign-in-name", operator);
  await page.fill("#sign-in-password", password);
  await page.click("#sign-in button[type=submit]");
  await page.locator("#message", { hasText: "was sent" }).waitFor();
  check(await price(3) === price3 + 3, "a content edit typed as the session ended is published after signing in");
  await page.click("nav button[data-page=campaign]");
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
  await page.locator("#content-form table").waitFor();
  await shot("content-form");
  await page.check("#content-as-json");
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


  // ---- As a campaign team works.
  const api = async (ctx, method, path, data) => {
    const session = await (await ctx.request.get(base + "/admin/api/session")).json();
    const options = { headers: { "Content-Type": "application/json", "X-CSRF-Token": session.csrf || "" }, data: data || {} };
    const r = method === "GET" ? await ctx.request.get(base + path) : await ctx.request.post(base + path, options);
    return { status: r.status(), body: r.headers()["content-type"].startsWith("application/json") ? await r.json() : await r.text() };
  };
  const signInPage = async (p, name, pass) => {
    await p.goto(base + "/admin");
    await p.locator("#sign-in-page").waitFor();
    await p.fill("#sign-in-name", name);
    await p.fill("#sign-in-password", pass);
    await p.click("#sign-in button[type=submit]");
    await p.locator("#console").waitFor();
  };

  // A second operator, added on the Operators page as an editor.
  await page.click("nav button[data-page=operators]");
  await page.fill("#add-name", "second");
  await page.fill("#add-password", "another long password");
  await page.selectOption("#add-role", "editor");
  await page.click("#operator-add button[type=submit]");
  await page.locator("#operators tbody td", { hasText: "second" }).waitFor();
  await shot("operators");

  // Two operators on the tools at once, in the forms: the second is told and merges.
  const contextB = await browser.newContext({ viewport: { width: 1200, height: 900 } });
  const pageB = await contextB.newPage();
  pageB.on("pageerror", (e) => { failed = true; console.log("page error (B): " + e.message); });
  await signInPage(pageB, "second", "another long password");
  check(await pageB.textContent("#operator-role") === "editor", "the second operator is an editor");
  for (const p of [page, pageB]) {
    await p.click("nav button[data-page=content]");
    await p.uncheck("#content-as-json");
    await p.selectOption("#content-section", "tools");
    await p.locator("#content-form table").waitFor();
  }
  const price1 = await price(1), price2 = await price(2);
  await page.fill("input[aria-label='price of 1']", String(price1 + 5));
  await page.click("#content-preview");
  await page.locator("#content-diff .added").first().waitFor();
  await page.locator("#answers tbody td", { hasText: String(price1 + 5) }).first().waitFor();
  check(await price(1) === price1, "the preview shows what load-shop.php would answer and changes nothing");
  await shot("content-preview");
  await page.click("#content-edit button[type=submit]");
  await page.locator("#content-message", { hasText: "Published" }).waitFor();
  const firstEdit = Number(/#(\d+)/.exec(await page.textContent("#content-message"))[1]);
  check(await price(1) === price1 + 5, "a price published in the form is what load-shop.php answers");
  await pageB.fill("input[aria-label='price of 2']", String(price2 + 7));
  await pageB.click("#content-edit button[type=submit]");
  await pageB.locator("#content-message", { hasText: "changed by another operator" }).waitFor();
  check(await price(1) === price1 + 5 && await price(2) === price2, "the second publish over a newer version is refused and loses nothing");
    await pageB.screenshot({ path: join(out, "content-conflict-second.png"), fullPage: true });
  await pageB.click("#content-merge");
  await pageB.locator("#content-message", { hasText: "Merged" }).waitFor();
  await pageB.screenshot({ path: join(out, "content-merged.png"), fullPage: true });
  await pageB.click("#content-edit button[type=submit]");
  await pageB.locator("#content-message", { hasText: "Published" }).waitFor();
  check(await price(1) === price1 + 5 && await price(2) === price2 + 7, "after the merge both operators' prices are live");

  // Nested parts of a section (a province's slogan quiz, its royal project) are columns of the form.
  await page.selectOption("#content-section", "provinces");
  await page.locator("#content-form th", { hasText: "slogan.question" }).waitFor();
  await page.locator("#content-form th", { hasText: "royal.quiz.right" }).waitFor();
  await shot("content-provinces-form");

  // A rollback touches one section: a later edit of the notices stays.
  await page.check("#content-as-json");
  await page.selectOption("#content-section", "notices");
  const notices = JSON.parse(await page.inputValue("#content-value"));
  notices["1"] = " ส่งน้ำให้คุณ {num} หน่วย";
  await page.fill("#content-value", JSON.stringify(notices, null, 2));
  await page.click("#content-edit button[type=submit]");
  await page.locator("#content-message", { hasText: "Published" }).waitFor();
  await page.locator("#content-history tbody tr", { hasText: "#" + firstEdit }).first().waitFor({ state: "attached" }).catch(() => {});
  const row = page.locator("#content-history tbody tr").filter({ has: page.locator("td:first-child", { hasText: new RegExp("^" + firstEdit + "$") }) });
  await row.locator("button").click();
  await page.locator("#rollback-confirm").waitFor();
  check((await page.textContent("#rollback-question")).includes("puts back tools"), "the rollback asks first and names the one section");
  await shot("rollback-confirm");
  await page.click("#rollback-yes");
  await page.locator("#content-message", { hasText: "rolled back" }).waitFor();
  const sectionsNow = (await api(context, "GET", "/admin/api/content")).body.sections;
  check(JSON.parse(sectionsNow.notices)["1"] === notices["1"], "the later notices edit stays after the rollback");
  check(await price(1) === price1, "the rolled-back section is as it was before that edit");

  // Made-up names from this one address never refuse a known operator's right password.
  for (let i = 0; i < 30; i++) {
    const r = await fetch(base + "/admin/api/sign-in", { method: "POST", headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ name: "made-up-" + i, password: "guess" }) });
    if (r.status !== 401) throw new Error("failed: a made-up name answered " + r.status);
  }
  const contextC = await browser.newContext({ viewport: { width: 1200, height: 900 } });
  const pageC = await contextC.newPage();
  await signInPage(pageC, operator, password);
  check(true, "30 failed sign-ins under made-up names, and the operator still signs in");
  await contextC.close();

  // The participant list: filtered, sorted, paged and exported.
  await page.click("nav button[data-page=participants]");
  await page.locator("#participants tbody tr").first().waitFor();
  await page.selectOption("#filter-size", "10");
  await page.click("#participant-filter button[type=submit]");
  await page.locator("#participants-page", { hasText: "page 1 of 2" }).waitFor();
  await page.click("#participants-next");
  await page.locator("#participants-page", { hasText: "page 2 of 2" }).waitFor();
  check((await page.locator("#participants tbody tr").count()) > 0, "the list pages on");
  await page.click("#participants th[data-sort=coins]");
  await page.click("#participants th[data-sort=coins]");
  await page.locator("#participants th.sorted-desc").waitFor();
  const coins = (await page.locator("#participants tbody tr td:nth-child(7)").allTextContents()).map(Number);
  check(coins.every((c, i) => i === 0 || coins[i - 1] >= c), "sorted by coins, most first");
  await page.selectOption("#filter-finished", "yes");
  await page.click("#participant-filter button[type=submit]");
  await page.locator("#participant-count", { hasText: /^1 player$/ }).waitFor();
  await shot("participants");
  const [listFile] = await Promise.all([page.waitForEvent("download"), page.click("#export-participants")]);
  const list = readFileSync(await listFile.path(), "utf8");
  check(list.includes(finisher) && !list.includes(player), "the export holds the filtered list only");
  await page.selectOption("#filter-finished", "");
  await page.selectOption("#filter-size", "50");
  await page.click("#participant-filter button[type=submit]");

  // A participant's address corrected, and the change in the audit.
  // The same player's detail is on show from before and is filled anew when the reply comes:
  // the edit waits for the new fields, or it would be typed into the old ones.
  await page.evaluate(() => document.querySelector("#player-registration input[name=road]")?.setAttribute("data-old", ""));
  await page.locator("#participants tbody button", { hasText: player }).click();
  await page.locator("#player-registration input[name=road]:not([data-old])").waitFor();
  await page.fill("#player-registration input[name=road]", "ถนนราชดำเนิน");
  await page.click("#registration-edit button[type=submit]");
  await page.locator("#registration-message", { hasText: "Saved" }).waitFor();
  await shot("player-corrected");
  await page.click("nav button[data-page=audit]");
  await page.fill("#audit-query", "registration");
  await page.click("#audit-filter button[type=submit]");
  await page.locator("#audit tbody td", { hasText: "ถนนราชดำเนิน" }).waitFor();
  check(true, "the correction is in the audit with before and after");
  await shot("audit-filtered");

  // A change made as the session ends is kept and sent after signing in again.
  await page.click("nav button[data-page=campaign]");
  await page.locator("#campaign-state", { hasText: "open" }).waitFor();
  await context.clearCookies();
  await page.click("#close-campaign");
  await page.locator("#pending-note", { hasText: "session ended" }).waitFor();
  await shot("session-ended");
  await page.fill("#sign-in-name", operator);
  await page.fill("#sign-in-password", password);
  await page.click("#sign-in button[type=submit]");
  await page.locator("#message", { hasText: "was sent" }).waitFor();
  check(await openapp() === "false", "the change made as the session ended was sent after signing in");
  await page.click("#open-campaign");
  await page.locator("#campaign-state", { hasText: "open" }).waitFor();
  // Impossible dates: the effect shows before saving.
  await page.fill("#campaign-end", "2030-02-30T00:00:00+07:00");
  await page.locator("#dates-effect", { hasText: "refused" }).waitFor();
  await shot("dates-refused");
  await page.fill("#campaign-end", "2027-01-01T00:00:00+07:00");
  await page.locator("#dates-effect", { hasText: "CLOSED" }).waitFor();
  await page.click("nav button[data-page=campaign]");

  // An operator disabled: her sessions end at once.
  await page.click("nav button[data-page=operators]");
  await page.locator("#operators tbody tr", { hasText: "second" }).locator("button", { hasText: "Disable" }).click();
  await page.locator("#operators tbody tr", { hasText: "disabled" }).waitFor();
  check(!(await page.textContent("#sessions")).includes("second"), "the disabled operator's sessions are gone");
  await shot("operators-disabled");
  await pageB.click("nav button[data-page=participants]");
  await pageB.locator("#sign-in-page").waitFor();
  check(true, "the disabled operator's page is signed out");
  await contextB.close();

  // Finishing ranks stay unique across restarts with other time scales.
  const ranks = async () => (await api(context, "GET", "/admin/api/prizes")).body.finishers;
  for (const scale of ["10000000", "3"]) {
    await stopServer(server);
    server = await startServer(db, ["--time-scale", scale]);
    base = server.address;
    token = await signInGame();
    await new Promise((r) => setTimeout(r, 1500));
    const rows = await ranks();
    check(rows.length > 0 && rows.every((f, i) => f.rank === i + 1), "ranks 1.." + rows.length + " unique after a restart at --time-scale " + scale);
  }
  await page.goto(base + "/admin");
  await page.locator("#console").waitFor();
  await page.click("nav button[data-page=prizes]");
  await page.locator("#finishers tbody tr").nth(1).waitFor();
  await page.locator("#categories tbody tr").first().waitFor();
  await shot("prizes-after-restarts");
  const [rankFile] = await Promise.all([page.waitForEvent("download"), page.click("#export-finishers")]);
  const exported = readFileSync(await rankFile.path(), "utf8").trim().split("\r\n").slice(1).map((l) => l.split(",")[0]);
  check(exported.every((r, i) => Number(r) === i + 1), "the CSV's ranks are unique and in order");

  // Search: the same players on SQLite and on PostgreSQL.
  const postgres = args["postgres-file"] && existsSync(args["postgres-file"])
    ? readFileSync(args["postgres-file"], "utf8").trim() : "";
  const search = async (at, ctx) => {
    const session = await (await ctx.request.get(at + "/admin/api/session")).json();
    const r = await ctx.request.post(at + "/admin/api/players", {
      headers: { "Content-Type": "application/json", "X-CSRF-Token": session.csrf }, data: { q: "EXAMPLE.COM" } });
    return (await r.json()).players.map((p) => p.fbid).sort();
  };
  const onSqlite = await search(base, context);
  check(onSqlite.length > 10, "search for EXAMPLE.COM finds the demo players on SQLite");
  if (postgres) {
    const schema = "console_" + process.pid;
    const made = spawnSync("psql", [postgres, "-q", "-c", "CREATE SCHEMA " + schema]);
    check(made.status === 0, "a schema of its own on the throwaway PostgreSQL (" + made.stderr + ")");
    const address = postgres + (postgres.includes("?") ? "&" : "?") + "options=-csearch_path%3D" + schema;
    try {
      spawnSync(args.server, ["--add-operator", operator, "--db", address], { input: password + "\n" });
      const pg = await startServer(address);
      servers.push(pg);
      const contextP = await browser.newContext();
      const r = await contextP.request.post(pg.address + "/admin/api/sign-in", { data: { name: operator, password } });
      check(r.status() === 200, "signed in on the PostgreSQL server");
      const onPostgres = await search(pg.address, contextP);
      check(JSON.stringify(onPostgres) === JSON.stringify(onSqlite), "search gives the same players on SQLite and PostgreSQL");
      await contextP.close();
      await stopServer(pg);
    } finally {
      spawnSync("psql", [postgres, "-q", "-c", "SET client_min_messages = warning; DROP SCHEMA " + schema + " CASCADE"]);
    }
  } else {
    console.log("note: no PostgreSQL address given; search compared on SQLite only");
  }

  await page.click("#sign-out");
  await page.locator("#sign-in-page").waitFor();
  check((await context.request.get(base + "/admin/api/campaign")).status() === 401, "signed out: 401 again");
  check(!failed, "no script errors on the page");
} catch (e) {
  failed = true;
  console.log(e.stack || String(e));
} finally {
  await browser.close();
  for (const s of [server, ...servers]) if (s.proc.exitCode === null) s.proc.kill("SIGTERM");
  rmSync(work, { recursive: true, force: true, maxRetries: 3 });
}
console.log("screenshots in " + out);
process.exit(failed ? 1 : 0);
