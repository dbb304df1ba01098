// The operator console: one page, talking JSON to /admin/api. Everything shown from the server
// goes in as text, never as markup.
"use strict";

let csrf = "";
let sections = {};

const $ = (id) => document.getElementById(id);

async function api(method, path, body) {
  const options = { method, credentials: "same-origin", headers: {} };
  if (method !== "GET") {
    options.headers["Content-Type"] = "application/json";
    options.headers["X-CSRF-Token"] = csrf;
    options.body = JSON.stringify(body || {});
  }
  const response = await fetch(path, options);
  if (response.status === 401 && path !== "/admin/api/sign-in") showSignIn();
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

function button(text, onClick) {
  const b = document.createElement("button");
  b.type = "button";
  b.textContent = text;
  b.addEventListener("click", onClick);
  return b;
}

function showSignIn() {
  csrf = "";
  $("console").hidden = true;
  $("whoami").hidden = true;
  $("sign-in-page").hidden = false;
}

function showConsole(session) {
  csrf = session.csrf;
  $("operator-name").textContent = session.operator;
  $("sign-in-page").hidden = true;
  $("whoami").hidden = false;
  $("console").hidden = false;
  showPage("campaign");
}

const loaders = {};

function showPage(name) {
  for (const page of document.querySelectorAll(".page")) page.hidden = page.id !== "page-" + name;
  for (const b of document.querySelectorAll("nav button"))
    b.classList.toggle("current", b.dataset.page === name);
  $("message").textContent = "";
  loaders[name]();
}

loaders.campaign = async () => {
  const { status, data } = await api("GET", "/admin/api/campaign");
  if (status !== 200) return;
  $("campaign-state").textContent = data.open ? "open" : "closed";
  $("campaign-detail").textContent =
    (data.closedByOperator ? "Closed by an operator. " : "") +
    "Runs from " + data.start + " to " + data.end + (data.openInContent ? "." : ", but switched off in the content.");
  $("close-campaign").disabled = data.closedByOperator;
  $("open-campaign").disabled = !data.closedByOperator;
  $("campaign-start").value = data.start;
  $("campaign-end").value = data.end;
};

async function setCampaign(closed) {
  const { status, data } = await api("POST", "/admin/api/campaign", { closed });
  if (status === 200) say($("message"), closed ? "The campaign is closed." : "The campaign is open.", true);
  else say($("message"), data.error || "Refused", false);
  loaders.campaign();
}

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

loaders.players = () => {};

async function showPlayer(fbid) {
  const { status, data } = await api("GET", "/admin/api/player?fbid=" + encodeURIComponent(fbid));
  if (status !== 200) return say($("message"), data.error || "Not found", false);
  $("player-detail").hidden = false;
  $("player-fbid").textContent = data.fbid;
  fill($("player-registration"), Object.entries(data.registration));
  fill($("player-run"), Object.entries(data.run));
  fill($("player-holdings"), [["coins", data.holdings.coins], ["donated", data.holdings.donated]]
    .concat(data.holdings.tools.map((t) => [t.name, t.num])));
  fill($("player-history"), data.history.map((h) => [h.at, h.who, h.what]));
}

async function searchPlayers(event) {
  event.preventDefault();
  const q = $("player-query").value.trim();
  const { status, data } = await api("GET", "/admin/api/players?q=" + encodeURIComponent(q));
  if (status !== 200) return say($("message"), data.error || "Refused", false);
  $("player-detail").hidden = true;
  fill($("player-results"), data.players.map((p) =>
    [button(p.fbid, () => showPlayer(p.fbid)), p.name, p.registered ? "yes" : "no"]));
  say($("message"), data.players.length + " found", true);
}

loaders.content = async () => {
  const { status, data } = await api("GET", "/admin/api/content");
  if (status !== 200) return;
  sections = data.sections;
  const select = $("content-section");
  const chosen = select.value;
  select.replaceChildren();
  for (const name of Object.keys(sections)) select.add(new Option(name, name));
  if (chosen && sections[chosen] !== undefined) select.value = chosen;
  $("content-value").value = sections[select.value];
  fill($("content-history"), data.edits.map((e) => [e.id, e.at, e.operator, e.section,
    button("Roll back", () => rollback(e.id))]));
};

async function editContent(event) {
  event.preventDefault();
  const { status, data } = await api("POST", "/admin/api/content",
    { section: $("content-section").value, value: $("content-value").value });
  if (status === 200) {
    say($("content-message"), "Published as edit #" + data.id + ".", true);
    loaders.content();
  } else {
    say($("content-message"), "Refused: " + (data.error || status), false);
  }
}

async function rollback(id) {
  const { status, data } = await api("POST", "/admin/api/content/rollback", { id });
  if (status === 200) say($("content-message"), "Edit #" + id + " rolled back as edit #" + data.id + ".", true);
  else say($("content-message"), "Refused: " + (data.error || status), false);
  loaders.content();
}

loaders.prizes = async () => {
  const { status, data } = await api("GET", "/admin/api/prizes");
  if (status !== 200) return;
  fill($("finishers"), data.finishers.map((f) => {
    const actions = document.createElement("span");
    if (!f.sent) actions.append(button("Sent", () => markPrize(f.fbid, "sent")));
    else if (!f.received) actions.append(button("Received", () => markPrize(f.fbid, "received")));
    if (f.warning) {
      const w = document.createElement("span");
      w.className = "warning";
      w.textContent = " " + f.warning;
      actions.append(w);
    }
    return [f.rank, f.fbid, f.finished, f.exported, f.sent, f.received, actions];
  }));
};

async function markPrize(fbid, step) {
  const { status, data } = await api("POST", "/admin/api/prizes/mark", { fbid, step });
  if (status !== 200) say($("message"), data.error || "Refused", false);
  loaders.prizes();
}

async function exportFinishers() {
  const { status, data, headers } = await api("POST", "/admin/api/prizes/export");
  if (status !== 200) return say($("message"), data.error || "Refused", false);
  const name = /filename="([^"]+)"/.exec(headers.get("Content-Disposition") || "");
  const link = document.createElement("a");
  link.href = URL.createObjectURL(data);
  link.download = name ? name[1] : "finishers.csv";
  link.click();
  URL.revokeObjectURL(link.href);
  say($("message"), "Exported.", true);
  loaders.prizes();
}

loaders.audit = async () => {
  const { status, data } = await api("GET", "/admin/api/audit");
  if (status !== 200) return;
  fill($("audit"), data.entries.map((e) => [e.at, e.operator, e.action, e.detail]));
};

async function signIn(event) {
  event.preventDefault();
  const { status, data } = await api("POST", "/admin/api/sign-in",
    { name: $("sign-in-name").value, password: $("sign-in-password").value });
  $("sign-in-password").value = "";
  if (status === 200) {
    $("sign-in-message").textContent = "";
    showConsole(data);
  } else {
    say($("sign-in-message"), data.error || "Refused", false);
  }
}

async function signOut() {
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
  $("campaign-dates").addEventListener("submit", async (event) => {
    event.preventDefault();
    const { status, data } = await api("POST", "/admin/api/campaign/dates",
      { start: $("campaign-start").value, end: $("campaign-end").value });
    if (status === 200) say($("message"), "The dates are saved.", true);
    else say($("message"), "Refused: " + (data.error || status), false);
    loaders.campaign();
  });
  $("player-search").addEventListener("submit", searchPlayers);
  $("content-section").addEventListener("change", () => {
    $("content-value").value = sections[$("content-section").value];
    $("content-message").textContent = "";
  });
  $("content-edit").addEventListener("submit", editContent);
  $("export-finishers").addEventListener("click", exportFinishers);
  const { status, data } = await api("GET", "/admin/api/session");
  if (status === 200) showConsole(data);
  else showSignIn();
});
