// Puts the static site together after the game's link: the game's three files under names that
// carry their content's hash, the page (index.html, its scripts and style, the manifest), the
// icons, and a stamp of the build in the page and in the service worker; then a brotli and a
// gzip copy beside every file that compresses, for hosts that serve precompressed files.
//
//   node web/site/assemble.mjs GAME_DIR PAGE_DIR ICON_DIR SITE_DIR [LINKED_FILE...]
//
// GAME_DIR holds slicefield.js, .wasm and .data as emscripten wrote them; every file of
// PAGE_DIR is served except the LINKED_FILEs (the scripts linked into slicefield.js). The
// stamp is the one place that lists the build's files, so whatever the page adds is cached for
// offline play without a list kept by hand.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, join, relative } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const GAME_FILES = ['slicefield.js', 'slicefield.wasm', 'slicefield.data'];
// Not kept by the service worker: itself, and the large icons only an install reads (the browser
// fetches them when the player installs, which needs the network anyway).
const NOT_LISTED = (name) => name === 'sw.js' || /^icons\/icon(-maskable)?-512\.png$/.test(name);
const BUILD_LINE = /^\s*var slicefieldBuild = .*;$/m;
const SW_BUILD_LINE = /^self\.slicefieldBuild = .*;\n/;

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

function listFiles(dir, prefix = '') {
  const out = [];
  for (const entry of readdirSync(join(dir, prefix), { withFileTypes: true })) {
    const name = prefix ? `${prefix}/${entry.name}` : entry.name;
    if (entry.isDirectory()) out.push(...listFiles(dir, name));
    else if (!/\.(br|gz)$/.test(name)) out.push(name);
  }
  return out.sort();
}

function writeCompressedCopies(site, name) {
  const body = readFileSync(join(site, name));
  for (const suffix of ['.br', '.gz']) rmSync(join(site, name + suffix), { force: true });
  if (/\.png$/.test(name) || body.length < 256) return;   // already compressed, or too small to matter
  const br = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length } });
  const gz = gzipSync(body, { level: 9 });
  // A copy that saves less than a twentieth is not worth the host's trouble.
  if (br.length < body.length * 0.95) writeFileSync(join(site, name + '.br'), br);
  if (gz.length < body.length * 0.95) writeFileSync(join(site, name + '.gz'), gz);
}

// The size a browser downloads for a file: its smallest copy.
function transferSize(site, name) {
  let size = statSync(join(site, name)).size;
  for (const suffix of ['.br', '.gz']) {
    try { size = Math.min(size, statSync(join(site, name + suffix)).size); } catch {}
  }
  return size;
}

// Writes the build's stamp: into index.html the game's files (name, size, hash, download size)
// and the build's id, into sw.js every file of the site with its hash. `label` tells two builds
// of the same code apart (the update test makes one); `compressAll: false` keeps the compressed
// copies already there and makes only those of the two stamped files again.
export function stampSite(site, { label = '', compressAll = true } = {}) {
  const game = {};
  for (const file of listFiles(site)) {
    const m = /^slicefield\.[0-9a-f]{12}\.(js|wasm|data)$/.exec(file);
    if (m) {
      const body = readFileSync(join(site, file));
      game[m[1]] = { url: file, size: body.length, sha256: sha256(body) };
    }
  }
  if (!game.js || !game.wasm || !game.data) throw new Error(`${site} lacks the game's files`);
  const id = sha256(JSON.stringify([game, label])).slice(0, 12);
  if (compressAll)
    for (const file of listFiles(site)) if (!['index.html', 'sw.js'].includes(file)) writeCompressedCopies(site, file);
  for (const kind of Object.keys(game)) game[kind].transfer = transferSize(site, game[kind].url);
  const indexPath = join(site, 'index.html');
  const index = readFileSync(indexPath, 'utf8');
  if (!BUILD_LINE.test(index)) throw new Error('index.html has no "var slicefieldBuild = …;" line');
  writeFileSync(indexPath, index.replace(BUILD_LINE, () => `var slicefieldBuild = ${JSON.stringify({ id, label, game })};`));
  writeCompressedCopies(site, 'index.html');

  const files = listFiles(site).filter((f) => !NOT_LISTED(f)).map((f) => {
    const body = readFileSync(join(site, f));
    return { url: f, size: body.length, sha256: sha256(body) };
  });
  // The worker's cache is named by everything it holds, so no two builds ever share one.
  const cache = 'slicefield-' + sha256(JSON.stringify(files)).slice(0, 12);
  const swPath = join(site, 'sw.js');
  const sw = readFileSync(swPath, 'utf8').replace(SW_BUILD_LINE, '');
  writeFileSync(swPath, `self.slicefieldBuild = ${JSON.stringify({ id, cache, files })};\n` + sw);
  writeCompressedCopies(site, 'sw.js');
  return { id, cache, files };
}

export function assembleSite(gameDir, pageDir, iconDir, site, linked = []) {
  rmSync(site, { recursive: true, force: true });
  mkdirSync(site, { recursive: true });
  for (const name of GAME_FILES) {
    const body = readFileSync(join(gameDir, name));
    const hashed = name.replace(/\.(\w+)$/, `.${sha256(body).slice(0, 12)}.$1`);
    writeFileSync(join(site, hashed), body);
  }
  for (const name of listFiles(pageDir))
    if (!linked.includes(name)) copyFileSync(join(pageDir, name), join(site, basename(name)));
  mkdirSync(join(site, 'icons'), { recursive: true });
  for (const name of listFiles(iconDir)) copyFileSync(join(iconDir, name), join(site, 'icons', name));
  return stampSite(site);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [gameDir, pageDir, iconDir, site, ...linked] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node web/site/assemble.mjs GAME_DIR PAGE_DIR ICON_DIR SITE_DIR [LINKED_FILE...]');
    process.exit(2);
  }
  const { id, files } = assembleSite(gameDir, pageDir, iconDir, site, linked);
  console.log(`slicefield: site ${relative(process.cwd(), site) || site}: build ${id}, ${files.length} files`);
}
