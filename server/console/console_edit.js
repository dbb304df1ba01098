// The console's content editing helpers: a line diff, a three-way merge and a form built from a
// section's JSON. Nothing here talks to the server.
"use strict";

// The lines of `a` and `b` as kept (" "), removed ("-") and added ("+"), longest common
// subsequence first.
function lineDiff(a, b) {
  const x = a.split("\n"), y = b.split("\n");
  // Common ends are cut off first, so a small edit in a long section stays cheap.
  let start = 0;
  while (start < x.length && start < y.length && x[start] === y[start]) start++;
  let endX = x.length, endY = y.length;
  while (endX > start && endY > start && x[endX - 1] === y[endY - 1]) { endX--; endY--; }
  const xs = x.slice(start, endX), ys = y.slice(start, endY);
  const n = xs.length, m = ys.length;
  const table = Array.from({ length: n + 1 }, () => new Uint32Array(m + 1));
  for (let i = n - 1; i >= 0; i--)
    for (let j = m - 1; j >= 0; j--)
      table[i][j] = xs[i] === ys[j] ? table[i + 1][j + 1] + 1 : Math.max(table[i + 1][j], table[i][j + 1]);
  const out = x.slice(0, start).map((text) => ({ kind: " ", text }));
  let i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && xs[i] === ys[j]) { out.push({ kind: " ", text: xs[i] }); i++; j++; }
    else if (i < n && (j === m || table[i + 1][j] >= table[i][j + 1])) out.push({ kind: "-", text: xs[i++] });
    else out.push({ kind: "+", text: ys[j++] });
  }
  return out.concat(x.slice(endX).map((text) => ({ kind: " ", text })));
}

// Shows the changed lines with two lines of context around each; "No difference." when none.
function showDiff(element, before, after) {
  const lines = lineDiff(before, after);
  element.replaceChildren();
  const near = lines.map((l, i) => lines.slice(Math.max(0, i - 2), i + 3).some((o) => o.kind !== " "));
  if (!near.some(Boolean)) {
    element.textContent = "No difference.";
    return false;
  }
  let skipped = false;
  lines.forEach((line, i) => {
    if (!near[i]) {
      if (!skipped) element.append(Object.assign(document.createElement("div"), { className: "skip", textContent: "…" }));
      skipped = true;
      return;
    }
    skipped = false;
    const div = document.createElement("div");
    div.className = line.kind === "+" ? "added" : line.kind === "-" ? "removed" : "kept";
    div.textContent = line.kind + " " + line.text;
    element.append(div);
  });
  return true;
}

// JSON text with every object's keys in order, so that a difference shows only what changed.
function canonical(value) {
  const sorted = (v) => Array.isArray(v) ? v.map(sorted)
    : v && typeof v === "object" ? Object.fromEntries(Object.keys(v).sort().map((k) => [k, sorted(v[k])])) : v;
  return JSON.stringify(sorted(value), null, 2);
}

// The same for a JSON text from the server; a text that is not JSON is shown as it is.
function canonicalText(text) {
  try { return canonical(JSON.parse(text)); } catch { return text; }
}

const same = (a, b) => canonical(a) === canonical(b);

// Three-way merge of JSON values: what only one side changed is taken from it; entries of lists
// of objects are matched by their "id" (or "province"). Where both changed the same value
// differently, `mine` wins and the place is listed in `conflicts`.
function merge3(base, mine, theirs, path = "", conflicts = []) {
  if (same(mine, theirs) || same(base, theirs)) return { value: mine, conflicts };
  if (same(base, mine)) return { value: theirs, conflicts };
  const keyOf = (e) => (e && typeof e === "object" ? e.id ?? e.province : undefined);
  if (Array.isArray(base) && Array.isArray(mine) && Array.isArray(theirs) &&
      [...base, ...mine, ...theirs].every((e) => keyOf(e) !== undefined)) {
    const find = (list, k) => list.find((e) => keyOf(e) === k);
    const keys = [...new Set([...mine, ...theirs].map(keyOf))];
    const value = [];
    for (const k of keys) {
      const b = find(base, k), m = find(mine, k), t = find(theirs, k);
      if (m === undefined || t === undefined) {
        // Removed on one side: kept only if the other side changed it.
        const kept = m ?? t;
        if (b === undefined || !same(b, kept)) value.push(kept);
        continue;
      }
      value.push(merge3(b ?? {}, m, t, path + "[" + k + "]", conflicts).value);
    }
    return { value, conflicts };
  }
  const isObject = (v) => v && typeof v === "object" && !Array.isArray(v);
  if (isObject(base) && isObject(mine) && isObject(theirs)) {
    const value = {};
    for (const k of new Set([...Object.keys(mine), ...Object.keys(theirs)])) {
      if (!(k in mine) && same(base[k], theirs[k])) continue;
      if (!(k in theirs) && same(base[k], mine[k])) continue;
      value[k] = merge3(base[k], mine[k], theirs[k], path ? path + "." + k : k, conflicts).value;
    }
    return { value, conflicts };
  }
  conflicts.push(path || "(the whole section)");
  return { value: mine, conflicts };
}

// A form for a section: a list of objects is a table with a row per entry and a column per key,
// an object a row per key. Texts, numbers and true/false get their own inputs; anything nested
// is edited as JSON in its cell. readForm() gives the value back.
function cellInput(value) {
  const input = document.createElement("input");
  if (typeof value === "boolean") {
    input.type = "checkbox";
    input.checked = value;
    input.dataset.kind = "boolean";
  } else if (typeof value === "number") {
    input.type = "number";
    input.step = "any";
    input.value = String(value);
    input.dataset.kind = "number";
  } else if (typeof value === "string") {
    input.value = value;
    input.dataset.kind = "string";
    input.size = Math.min(60, Math.max(8, value.length + 2));
  } else if (value === undefined) {
    input.dataset.kind = "absent";
    input.placeholder = "—";
  } else {
    input.value = JSON.stringify(value);
    input.dataset.kind = "json";
    input.size = Math.min(60, Math.max(8, input.value.length + 2));
  }
  return input;
}

function cellValue(input) {
  switch (input.dataset.kind) {
    case "boolean": return input.checked;
    case "number": return input.value.trim() === "" ? undefined : Number(input.value);
    case "string": return input.value;
    case "absent": return input.value === "" ? undefined : (isNaN(Number(input.value)) ? input.value : Number(input.value));
    default: return JSON.parse(input.value);
  }
}

// {"a": {"b": 1}} as {"a.b": 1}; lists and other values stay as they are.
function flatten(entry, prefix = "", out = {}) {
  for (const [k, v] of Object.entries(entry)) {
    if (v && typeof v === "object" && !Array.isArray(v) && Object.keys(v).length) flatten(v, prefix + k + ".", out);
    else out[prefix + k] = v;
  }
  return out;
}

function unflatten(flat) {
  const out = {};
  for (const [path, v] of Object.entries(flat)) {
    const parts = path.split(".");
    let at = out;
    for (const p of parts.slice(0, -1)) at = at[p] = at[p] || {};
    at[parts[parts.length - 1]] = v;
  }
  return out;
}

function buildForm(container, value) {
  container.replaceChildren();
  const table = document.createElement("table");
  table.className = "section-form";
  const head = table.createTHead().insertRow();
  const body = table.createTBody();
  if (Array.isArray(value) && value.every((e) => e && typeof e === "object" && !Array.isArray(e))) {
    // Nested objects (a province's slogan quiz, its royal project) become columns of their own.
    const rows = value.map((e) => flatten(e));
    const keys = [...new Set(rows.flatMap((e) => Object.keys(e)))];
    container.dataset.shape = "list";
    for (const k of keys) head.append(Object.assign(document.createElement("th"), { textContent: k }));
    for (const [i, entry] of rows.entries()) {
      const tr = body.insertRow();
      for (const k of keys) {
        const input = cellInput(entry[k]);
        input.dataset.key = k;
        input.setAttribute("aria-label", k + " of " + (value[i].id ?? value[i].province ?? ""));
        tr.insertCell().append(input);
      }
    }
  } else if (value && typeof value === "object" && !Array.isArray(value)) {
    container.dataset.shape = "object";
    for (const k of ["key", "value"]) head.append(Object.assign(document.createElement("th"), { textContent: k }));
    for (const [k, v] of Object.entries(value)) {
      const tr = body.insertRow();
      tr.insertCell().textContent = k;
      const input = cellInput(v);
      input.dataset.key = k;
      input.setAttribute("aria-label", k);
      tr.insertCell().append(input);
    }
  } else {
    container.dataset.shape = "json";
    const input = cellInput(value);
    const tr = body.insertRow();
    tr.insertCell().append(input);
  }
  container.append(table);
}

function readForm(container) {
  const rows = [...container.querySelectorAll("tbody tr")];
  if (container.dataset.shape === "list") {
    return rows.map((tr) => {
      const entry = {};
      for (const input of tr.querySelectorAll("input")) {
        const v = cellValue(input);
        if (v !== undefined) entry[input.dataset.key] = v;
      }
      return unflatten(entry);
    });
  }
  if (container.dataset.shape === "object") {
    const value = {};
    for (const input of container.querySelectorAll("input")) value[input.dataset.key] = cellValue(input);
    return value;
  }
  return cellValue(container.querySelector("input"));
}
