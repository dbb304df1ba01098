// The operator console: one page, talking JSON to /admin/api. Everything shown from the server
// goes in as text, never as markup.
"use strict";

let csrf = "";
let role = "viewer";
// A change refused because the session had ended, sent again once the operator signs back in.
let pending = null;

const $ = (id) => document.getElementById(id);

async function api(method, path, body) {
  const options = { method, credentials: "same-origin", headers: {} };
  if (method !== "GET") {
    options.headers["Content-Type"] = "application/json";
    options.headers["X-CSRF-Token"] = csrf;
    options.body = JSON.stringify(body || {});
  }
  const response = await fetch(path, options);
  if (response.status === 401 && path !== "/admin/api/sign-in" && path !== "/admin/api/session") {
    if (method !== "GET" && path !== "/admin/api/sign-out") {
      // Kept in the page, not lost: sent again after signing in.
      pending = { method, path, body };
      $("pending-note").textContent = "Your session ended. Sign in again and your change is sent.";
      $("pending-note").hidden = false;
    }
    showSignIn();
  }
  const type = response.headers.get("Content-Type") || "";
  const data = type.startsWith("application/json") ? await response.json() : await response.blob();
  return { status: response.status, data, headers: response.headers };
}

function say(element, text, ok) {
  element.textContent = text;
  element.className = "message " + (ok ? "ok" : "error");
}

function fill(table, rows) {
  const body = table.tBodies[0];
  body.replaceChildren();
  for (const cells of rows) {
    const tr = body.insertRow();
    for (const cell of cells) {
      const td = tr.insertCell();
      if (cell instanceof Node) td.append(cell);
      else td.textContent = cell === undefined || cell === null ? "" : String(cell);
    }
  }
}

function button(text, onClick, changes = true) {
  const b = document.createElement("button");
  b.type = "button";
  b.textContent = text;
  if (changes) b.className = "changes";
  b.addEventListener("click", onClick);
  return b;
}

async function download(path, fallback) {
  const { status, data, headers } = await api("POST", path);
  if (status !== 200) return say($("message"), data.error || "Refused", false);
  const name = /filename="([^"]+)"/.exec(headers.get("Content-Disposition") || "");
  const link = document.createElement("a");
  link.href = URL.createObjectURL(data);
  link.download = name ? name[1] : fallback;
  link.click();
  URL.revokeObjectURL(link.href);
  say($("message"), "Exported.", true);
}

function showSignIn() {
  csrf = "";
  $("console").hidden = true;
  $("whoami").hidden = true;
  $("sign-in-page").hidden = false;
}

let currentPage = "campaign";

function showConsole(session, load = true) {
  csrf = session.csrf;
  role = session.role;
  document.body.className = "role-" + role;
  $("operator-name").textContent = session.operator;
  $("operator-role").textContent = role;
  $("operators-admin").hidden = role !== "admin";
  $("sign-in-page").hidden = true;
  $("whoami").hidden = false;
  $("console").hidden = false;
  // With a change to send again, the page stays as the operator left it.
  if (load) showPage(currentPage);
}

const loaders = {};

function showPage(name) {
  currentPage = name;
  for (const page of document.querySelectorAll(".page")) page.hidden = page.id !== "page-" + name;
  for (const b of document.querySelectorAll("nav button"))
    b.classList.toggle("current", b.dataset.page === name);
  $("message").textContent = "";
  loaders[name]();
}

// ---- Campaign

let contentVersion = 0;

loaders.campaign = async () => {
  const { status, data } = await api("GET", "/admin/api/campaign");
  if (status !== 200) return;
  contentVersion = data.version;
  $("campaign-state").textContent = data.open ? "open" : "closed";
  $("campaign-detail").textContent =
    (data.closedByOperator ? "Closed by an operator. " : "") +
    "Runs from " + data.start + " to " + data.end + (data.openInContent ? "." : ", but switched off in the content.");
  $("close-campaign").disabled = data.closedByOperator;
  $("open-campaign").disabled = !data.closedByOperator;
  $("campaign-start").value = data.start;
  $("campaign-end").value = data.end;
  $("dates-effect").textContent = "";
};

async function setCampaign(closed) {
  const { status, data } = await api("POST", "/admin/api/campaign", { closed });
  if (status === 200) say($("message"), closed ? "The campaign is closed." : "The campaign is open.", true);
  else say($("message"), data.error || "Refused", false);
  loaders.campaign();
}

// What the dates typed would do, shown before they are saved.
async function previewDates() {
  const { status, data } = await api("POST", "/admin/api/campaign/dates/preview",
    { start: $("campaign-start").value, end: $("campaign-end").value });
  if (status !== 200) return;
  if (data.error) say($("dates-effect"), "These dates would be refused: " + data.error, false);
  else say($("dates-effect"), "Saved now, these dates leave the campaign " + (data.open ? "open." : "CLOSED at once."), data.open);
}

// ---- Figures

loaders.figures = async () => {
  const { status, data } = await api("GET", "/admin/api/figures");
  if (status !== 200) return;
  $("coins-held").textContent = data.coinsHeld.toLocaleString();
  const charts = $("charts");
  charts.replaceChildren();
  for (const chart of data.charts) {
    const figure = document.createElement("figure");
    const img = document.createElement("img");
    img.src = "/admin/api/charts/" + chart.name + ".svg?at=" + Date.now();
    img.alt = chart.title;
    const details = document.createElement("details");
    const summary = document.createElement("summary");
    summary.textContent = "The figures";
    const table = document.createElement("table");
    table.createTBody();
    fill(table, chart.rows.map((r) => [r.label, r.value]));
    details.append(summary, table);
    figure.append(img, details);
    charts.append(figure);
  }
};

// ---- Participants

const listing = { sort: "joined", dir: "asc", page: 1, pages: 1 };

function participantQuery() {
  const q = new URLSearchParams();
  const put = (key, id) => { const v = $(id).value.trim(); if (v !== "") q.set(key, v); };
  put("q", "filter-q"); put("zone", "filter-zone"); put("province", "filter-province");
  put("registered", "filter-registered"); put("finished", "filter-finished");
  put("coinsMin", "filter-coins-min"); put("coinsMax", "filter-coins-max");
  put("donatedMin", "filter-donated-min"); put("donatedMax", "filter-donated-max");
  put("registeredFrom", "filter-registered-from"); put("registeredTo", "filter-registered-to");
  put("finishedFrom", "filter-finished-from"); put("finishedTo", "filter-finished-to");
  q.set("sort", listing.sort);
  q.set("dir", listing.dir);
  return q;
}

let zonesFilled = false;

async function fillZoneFilters() {
  if (zonesFilled) return;
  const { status, data } = await api("GET", "/admin/api/content");
  if (status !== 200) return;
  contentVersion = data.version;
  const provinces = JSON.parse(data.sections.provinces);
  for (const p of provinces) $("filter-province").add(new Option(p.name, p.id));
  zonesFilled = true;
}

loaders.participants = async () => {
  await fillZoneFilters();
  const q = participantQuery();
  q.set("page", listing.page);
  q.set("size", $("filter-size").value);
  const { status, data } = await api("GET", "/admin/api/participants?" + q);
  if (status !== 200) return say($("message"), data.error || "Refused", false);
  listing.pages = data.pages;
  fill($("participants"), data.rows.map((r) => [button(r.fbid, () => { showPage("players"); showPlayer(r.fbid); }, false),
    r.name, r.zone, r.registered, r.finished, r.province, r.coins, r.donated, r.kilometer]));
  if ($("filter-zone").options.length === 1)
    for (const z of data.zones) $("filter-zone").add(new Option(z.name, z.id));
  $("participant-count").textContent = data.total + (data.total === 1 ? " player" : " players");
  $("participants-page").textContent = "page " + data.page + " of " + data.pages;
  $("participants-prev").disabled = data.page <= 1;
  $("participants-next").disabled = data.page >= data.pages;
  for (const th of document.querySelectorAll("#participants th[data-sort]")) {
    th.classList.toggle("sorted-asc", th.dataset.sort === listing.sort && listing.dir === "asc");
    th.classList.toggle("sorted-desc", th.dataset.sort === listing.sort && listing.dir === "desc");
  }
};

// ---- Players

let shownPlayer = null;

async function showPlayer(fbid) {
  const { status, data } = await api("POST", "/admin/api/player", { fbid });
  if (status !== 200) return say($("message"), data.error || "Not found", false);
  shownPlayer = data;
  $("player-detail").hidden = false;
  $("player-fbid").textContent = data.fbid;
  fill($("player-registration"), Object.entries(data.registration).map(([key, value]) => {
    const input = document.createElement("input");
    input.value = value;
    input.name = key;
    input.readOnly = role === "viewer";
    return [key, input];
  }));
  $("registration-message").textContent = "";
  fill($("player-run"), Object.entries(data.run));
  fill($("player-holdings"), [["coins", data.holdings.coins], ["donated", data.holdings.donated]]
    .concat(data.holdings.tools.map((t) => [t.name, t.num])));
  fill($("player-history"), data.history.map((h) => [h.at, h.who, h.what]));
}

async function saveRegistration(event) {
  event.preventDefault();
  const fields = {};
  for (const input of $("player-registration").querySelectorAll("input"))
    if (input.value !== shownPlayer.registration[input.name]) fields[input.name] = input.value;
  const { status, data } = await api("POST", "/admin/api/player/registration", { fbid: shownPlayer.fbid, fields });
  if (status !== 200) return say($("registration-message"), "Refused: " + (data.error || status), false);
  await showPlayer(shownPlayer.fbid);
  say($("registration-message"), data.changed ? "Saved: " + data.changed + " field(s) changed." : "Nothing changed.", true);
}

async function searchPlayers(event) {
  event.preventDefault();
  const q = $("player-query").value.trim();
  const { status, data } = await api("POST", "/admin/api/players", { q });
  if (status !== 200) return say($("message"), data.error || "Refused", false);
  $("player-detail").hidden = true;
  fill($("player-results"), data.players.map((p) =>
    [button(p.fbid, () => showPlayer(p.fbid), false), p.name, p.registered ? "yes" : "no"]));
  say($("message"), data.players.length + " found", true);
}

loaders.players = () => {};

// ---- Content

let sections = {};
// What the section's editor was loaded from: its text, parsed, and the content version.
let loadedBase = null;

const asJson = () => $("content-as-json").checked;

function editorValue() {
  return asJson() ? JSON.parse($("content-value").value) : readForm($("content-form"));
}

function showEditor(value) {
  $("content-value").value = JSON.stringify(value, null, 2);
  buildForm($("content-form"), value);
  $("content-value").hidden = !asJson();
  $("content-form").hidden = asJson();
}

function loadSection(name) {
  loadedBase = { section: name, value: JSON.parse(sections[name]), version: contentVersion };
  showEditor(loadedBase.value);
  $("content-message").textContent = "";
  $("content-diff").hidden = true;
  $("content-answers").hidden = true;
  $("content-merge").hidden = true;
}

loaders.content = async () => {
  const { status, data } = await api("GET", "/admin/api/content");
  if (status !== 200) return;
  sections = data.sections;
  contentVersion = data.version;
  const select = $("content-section");
  const chosen = select.value;
  select.replaceChildren();
  for (const name of Object.keys(sections)) select.add(new Option(name, name));
  if (chosen && sections[chosen] !== undefined) select.value = chosen;
  loadSection(select.value);
  fill($("content-history"), data.edits.map((e) => [e.id, e.at, e.operator, e.section,
    button("Roll back…", () => askRollback(e.id))]));
};

function readEditor() {
  try {
    return { value: editorValue() };
  } catch (e) {
    say($("content-message"), "Refused: not JSON: " + e.message, false);
    return null;
  }
}

async function previewContent() {
  const edited = readEditor();
  if (!edited) return;
  const { status, data } = await api("POST", "/admin/api/content/preview",
    { section: loadedBase.section, value: JSON.stringify(edited.value) });
  if (status !== 200) return;
  $("content-diff").hidden = false;
  if (data.error) {
    say($("content-message"), "Would be refused: " + data.error, false);
    showDiff($("content-diff"), canonicalText(data.live), canonical(edited.value));
  } else {
    say($("content-message"), "Passes the checks. The game would answer with this difference from the live version:", true);
    showDiff($("content-diff"), canonicalText(data.live), canonicalText(data.proposed));
  }
  $("content-answers").hidden = !data.answers;
  if (data.answers) {
    $("answers-endpoint").textContent = data.answers.endpoint;
    const head = $("answers").tHead.rows[0];
    head.replaceChildren(...data.answers.columns.map((c) => Object.assign(document.createElement("th"), { textContent: c })));
    fill($("answers"), data.answers.rows);
  }
}

let conflict = null;

async function publishContent(event) {
  event.preventDefault();
  const edited = readEditor();
  if (!edited) return;
  const { status, data } = await api("POST", "/admin/api/content", {
    section: loadedBase.section, value: JSON.stringify(edited.value), version: loadedBase.version });
  if (status === 200) {
    await loaders.content();
    say($("content-message"), "Published as edit #" + data.id + ".", true);
  } else if (status === 409) {
    conflict = { mine: edited.value, data };
    const who = data.changes.map((c) => "#" + c.id + " by " + c.operator + " at " + c.at).join(", ");
    say($("content-message"), "Not published: " + loadedBase.section + " was changed by another operator since you loaded it (" +
      who + "). Reload and merge to keep both changes.", false);
    $("content-merge").hidden = false;
  } else if (status !== 401) {
    say($("content-message"), "Refused: " + (data.error || status), false);
  }
}

// Their change and this operator's on the version now live, for a look before publishing again.
function mergeConflict() {
  const live = JSON.parse(conflict.data.live[loadedBase.section]);
  const merged = merge3(loadedBase.value, conflict.mine, live);
  sections[loadedBase.section] = conflict.data.live[loadedBase.section];
  loadedBase = { section: loadedBase.section, value: live, version: conflict.data.version };
  showEditor(merged.value);
  $("content-merge").hidden = true;
  $("content-diff").hidden = false;
  showDiff($("content-diff"), canonical(live), canonical(merged.value));
  say($("content-message"), merged.conflicts.length
    ? "Merged; both changed " + merged.conflicts.join(", ") + ": yours is kept there. Check, then publish."
    : "Merged with the live version; the difference your change makes is below. Publish to keep it.", !merged.conflicts.length);
  conflict = null;
}

let rollbackId = null;

async function askRollback(id) {
  const { status, data } = await api("GET", "/admin/api/content/rollback?id=" + id);
  if (status !== 200) return say($("content-message"), "Refused: " + (data.error || status), false);
  rollbackId = id;
  const names = data.sections.map((s) => s.section).join(", ") || "nothing";
  $("rollback-question").textContent = "Roll back edit #" + id + "? It puts back " + names +
    " as it was before that edit; other sections stay as they are. The difference from now:";
  const diff = $("rollback-diff");
  diff.replaceChildren();
  for (const s of data.sections) {
    const part = document.createElement("div");
    showDiff(part, canonicalText(s.live), canonicalText(s.restored));
    diff.append(Object.assign(document.createElement("strong"), { textContent: s.section }), part);
  }
  $("rollback-confirm").hidden = false;
}

async function rollback() {
  $("rollback-confirm").hidden = true;
  const id = rollbackId;
  const { status, data } = await api("POST", "/admin/api/content/rollback", { id });
  await loaders.content();
  if (status === 200) say($("content-message"), "Edit #" + id + " rolled back as edit #" + data.id + ".", true);
  else say($("content-message"), "Refused: " + (data.error || status), false);
}

// ---- Prizes

loaders.prizes = async () => {
  const { status, data } = await api("GET", "/admin/api/prizes");
  if (status !== 200) return;
  fill($("finishers"), data.finishers.map((f) => {
    const actions = document.createElement("span");
    if (!f.sent) actions.append(button("Sent", () => markPrize(f.fbid, "sent")));
    else if (!f.received) actions.append(button("Received", () => markPrize(f.fbid, "received")));
    if (f.sent) actions.append(" ", button("Undo", () => markPrize(f.fbid, "undo")));
    if (f.warning) {
      const w = document.createElement("span");
      w.className = "warning";
      w.textContent = " " + f.warning + (f.resolved ? " (resolved " + f.resolved + ")" : "");
      actions.append(w);
      if (!f.resolved) actions.append(" ", button("Resolved", () => markPrize(f.fbid, "resolved")));
    }
    return [f.rank, f.fbid, f.finished, f.exported, f.sent, f.received, actions];
  }));
  loadCategories();
};

async function loadCategories(event) {
  if (event) event.preventDefault();
  const { status, data } = await api("GET", "/admin/api/prizes/categories?n=" + encodeURIComponent($("categories-n").value));
  if (status !== 200) return say($("message"), data.error || "Refused", false);
  fill($("categories"), data.categories.flatMap((c) =>
    c.finishers.map((f) => [c.name, f.place, f.rank, f.fbid, f.finished])));
}

async function markPrize(fbid, step) {
  const { status, data } = await api("POST", "/admin/api/prizes/mark", { fbid, step });
  if (status !== 200) say($("message"), data.error || "Refused", false);
  loaders.prizes();
}

// ---- Audit

let auditBefore = null;

async function loadAudit(more) {
  const q = new URLSearchParams();
  if ($("audit-query").value.trim()) q.set("q", $("audit-query").value.trim());
  if (more && auditBefore) q.set("before", auditBefore);
  const { status, data } = await api("GET", "/admin/api/audit?" + q);
  if (status !== 200) return;
  const rows = data.entries.map((e) => [e.id, e.at, e.operator, e.action, e.detail]);
  if (more) {
    const body = $("audit").tBodies[0];
    const extra = document.createElement("table");
    extra.createTBody();
    fill(extra, rows);
    body.append(...extra.tBodies[0].rows);
  } else {
    fill($("audit"), rows);
  }
  auditBefore = data.more || null;
  $("audit-more").hidden = !data.more;
}

loaders.audit = () => loadAudit(false);

// ---- Operators

loaders.operators = async () => {
  $("operators-message").textContent = "";
  if (role !== "admin") return;
  const { status, data } = await api("GET", "/admin/api/operators");
  if (status !== 200) return;
  const me = $("operator-name").textContent;
  fill($("operators"), data.operators.map((o) => {
    const actions = document.createElement("span");
    if (o.name !== me) {
      const select = document.createElement("select");
      for (const r of ["viewer", "editor", "admin"]) select.add(new Option(r, r));
      select.value = o.role;
      select.setAttribute("aria-label", "role of " + o.name);
      select.addEventListener("change", () => operatorChange("/admin/api/operators/role", { name: o.name, role: select.value }));
      actions.append(select, " ",
        button(o.disabled ? "Enable" : "Disable", () =>
          operatorChange("/admin/api/operators/disabled", { name: o.name, disabled: !o.disabled })), " ",
        button("Set password…", () => {
          const password = prompt("New password for " + o.name + " (10 characters or more)");
          if (password) operatorChange("/admin/api/operators/password", { name: o.name, password });
        }));
    }
    return [o.name, o.role, o.disabled ? "disabled" : "active", o.created, actions];
  }));
  fill($("sessions"), data.sessions.map((s) => [s.operator, s.since, s.until,
    s.yours ? "this session" : button("End", () => operatorChange("/admin/api/operators/end-session", { id: s.id }))]));
};

async function operatorChange(path, body) {
  const { status, data } = await api("POST", path, body);
  if (status === 200) say($("operators-message"), "Done.", true);
  else say($("operators-message"), "Refused: " + (data.error || status), false);
  loaders.operators();
}

// ---- Signing in and out

async function signIn(event) {
  event.preventDefault();
  const { status, data } = await api("POST", "/admin/api/sign-in",
    { name: $("sign-in-name").value, password: $("sign-in-password").value });
  $("sign-in-password").value = "";
  if (status !== 200) return say($("sign-in-message"), data.error || "Refused", false);
  $("sign-in-message").textContent = "";
  $("pending-note").hidden = true;
  const resend = pending;
  pending = null;
  showConsole(data, !resend);
  if (!resend) return;
  const again = await api(resend.method, resend.path, resend.body);
  if (again.status === 409 && resend.path === "/admin/api/content") {
    // Another operator published meanwhile: the edit is still in the form, ready to merge.
    conflict = { mine: JSON.parse(resend.body.value), data: again.data };
    say($("content-message"), "Not published: " + loadedBase.section +
      " was changed by another operator meanwhile. Reload and merge to keep both changes.", false);
    $("content-merge").hidden = false;
    return;
  }
  if (loaders[currentPage]) await loaders[currentPage]();
  say($("message"), again.status === 200 ? "Your change made before signing in again was sent."
    : "Your change made before signing in again was refused: " + (again.data.error || again.status), again.status === 200);
}

async function signOut() {
  pending = null;
  await api("POST", "/admin/api/sign-out");
  showSignIn();
}

document.addEventListener("DOMContentLoaded", async () => {
  $("sign-in").addEventListener("submit", signIn);
  $("sign-out").addEventListener("click", signOut);
  for (const b of document.querySelectorAll("nav button"))
    b.addEventListener("click", () => showPage(b.dataset.page));
  $("close-campaign").addEventListener("click", () => setCampaign(true));
  $("open-campaign").addEventListener("click", () => setCampaign(false));
  $("campaign-start").addEventListener("input", previewDates);
  $("campaign-end").addEventListener("input", previewDates);
  $("campaign-dates").addEventListener("submit", async (event) => {
    event.preventDefault();
    const { status, data } = await api("POST", "/admin/api/campaign/dates",
      { start: $("campaign-start").value, end: $("campaign-end").value, version: contentVersion });
    if (status === 200) say($("message"), "The dates are saved.", true);
    else if (status !== 401) say($("message"), "Refused: " + (data.error || status), false);
    if (status !== 401) loaders.campaign();
  });
  $("participant-filter").addEventListener("submit", (event) => {
    event.preventDefault();
    listing.page = 1;
    loaders.participants();
  });
  for (const th of document.querySelectorAll("#participants th[data-sort]")) {
    th.addEventListener("click", () => {
      listing.dir = listing.sort === th.dataset.sort && listing.dir === "asc" ? "desc" : "asc";
      listing.sort = th.dataset.sort;
      listing.page = 1;
      loaders.participants();
    });
  }
  $("participants-prev").addEventListener("click", () => { listing.page--; loaders.participants(); });
  $("participants-next").addEventListener("click", () => { listing.page++; loaders.participants(); });
  $("export-participants").addEventListener("click", () =>
    download("/admin/api/participants/export?" + participantQuery(), "participants.csv"));
  $("player-search").addEventListener("submit", searchPlayers);
  $("registration-edit").addEventListener("submit", saveRegistration);
  $("content-section").addEventListener("change", () => loadSection($("content-section").value));
  $("content-as-json").addEventListener("change", () => {
    // The other view takes what was typed so far.
    if (asJson()) {
      $("content-value").value = JSON.stringify(readForm($("content-form")), null, 2);
    } else {
      try { buildForm($("content-form"), JSON.parse($("content-value").value)); }
      catch (e) { $("content-as-json").checked = true; return say($("content-message"), "Not JSON: " + e.message, false); }
    }
    $("content-value").hidden = !asJson();
    $("content-form").hidden = asJson();
  });
  $("content-preview").addEventListener("click", previewContent);
  $("content-edit").addEventListener("submit", publishContent);
  $("content-merge").addEventListener("click", mergeConflict);
  $("rollback-yes").addEventListener("click", rollback);
  $("rollback-no").addEventListener("click", () => { $("rollback-confirm").hidden = true; });
  $("export-finishers").addEventListener("click", async () => {
    await download("/admin/api/prizes/export", "finishers.csv");
    loaders.prizes();
  });
  $("categories-form").addEventListener("submit", loadCategories);
  $("export-categories").addEventListener("click", () =>
    download("/admin/api/prizes/categories/export?n=" + encodeURIComponent($("categories-n").value), "prize-categories.csv"));
  $("audit-filter").addEventListener("submit", (event) => { event.preventDefault(); loadAudit(false); });
  $("audit-more").addEventListener("click", () => loadAudit(true));
  $("operator-add").addEventListener("submit", async (event) => {
    event.preventDefault();
    await operatorChange("/admin/api/operators",
      { name: $("add-name").value, password: $("add-password").value, role: $("add-role").value });
    $("add-password").value = "";
    $("add-name").value = "";
  });
  $("own-password").addEventListener("submit", async (event) => {
    event.preventDefault();
    const { status, data } = await api("POST", "/admin/api/operators/password",
      { current: $("own-current").value, password: $("own-new").value });
    $("own-current").value = "";
    $("own-new").value = "";
    if (status === 200) say($("operators-message"), "Your password is changed.", true);
    else say($("operators-message"), "Refused: " + (data.error || status), false);
  });
  const { status, data } = await api("GET", "/admin/api/session");
  if (status === 200) showConsole(data);
  else showSignIn();
});
