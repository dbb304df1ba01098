// What both web tests start with: their command line, and Debian's Chromium with the operator
// console test's playwright-core (installed by scripts/setup). A test that lacks what it needs
// exits 77, which CTest counts as skipped.
import { existsSync } from "node:fs";
import { delimiter, dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

export const SKIP = 77;
export const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));

export function skip(why) {
  console.log("skipped: " + why);
  process.exit(SKIP);
}

// The files a test drives, in the folder scripts/web fills.
export function needFile(folder, name) {
  if (!folder || !existsSync(join(folder, name))) skip(`no ${name} in ${folder} (scripts/web makes it)`);
}

// Chromium's path and playwright-core's chromium.
export async function browserKit() {
  const onPath = (name) => (process.env.PATH || "").split(delimiter).map((d) => join(d, name)).find(existsSync);
  const chromiumPath = args.chromium || onPath("chromium") || onPath("chromium-browser");
  if (!chromiumPath) skip("no Chromium on PATH (Debian's chromium package)");
  const here = dirname(fileURLToPath(import.meta.url));
  try {
    const entry = join(here, "..", "console", "node_modules", "playwright-core", "index.mjs");
    const { chromium } = await import(pathToFileURL(entry).href);
    return { chromium, chromiumPath };
  } catch {
    return skip("playwright-core is not installed (scripts/setup installs it)");
  }
}
