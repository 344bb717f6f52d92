// The browser build played in headless Chromium, as a player would: the first launch shows
// help, a tap starts Classic, a mouse drag and a touch drag each cut the board, a reload keeps
// the store, a new session takes the window's shape, and the page logs no error. Screenshots of
// help, a game, the menu and the shop are compared with the native headless render of the same
// frame. (tests/web/phone_test.mjs plays it as a phone player would.)
//
// The page runs with ?clock=manual: the game advances only by the steps the test asks for, so
// time passes only through the game's own 1/60 s steps and every frame is the one asked for.
//
// Environment: SITE (the built site), NATIVE (the desktop program), ASSETS (the generated
// assets both use), SHOTS (where the screenshots are written).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from './cdp.mjs';
import { decodePng, meanDifference } from './png.mjs';
import { serveFolder } from './serve.mjs';

const SITE = process.env.SITE;
const NATIVE = process.env.NATIVE;
const ASSETS = process.env.ASSETS;
const SHOTS = process.env.SHOTS || mkdtempSync(join(tmpdir(), 'slicefield-shots-'));
const WIDTH = 405, HEIGHT = 720, SEED = 7;
// Browser and native renders differ by filtering and blending rounding, not by content: a
// missing sprite or a wrong screen moves the mean by tens.
const MAX_MEAN_DIFFERENCE = 4;

let server, browser, page;
const figures = {};

before(async () => {
  mkdirSync(SHOTS, { recursive: true });
  server = await serveFolder(SITE);
  browser = await launchChromium({ width: WIDTH, height: HEIGHT });
  page = browser.page;
});

after(async () => {
  try {
    await browser?.close();
  } finally {
    server?.close();
  }
  writeFileSync(join(SHOTS, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('figures:', JSON.stringify(figures));
});

// --- the page --------------------------------------------------------------------------

async function open(query, { lang = 'en' } = {}) {
  await page.navigate(server.url + '?clock=manual&seed=' + SEED + (lang ? '&lang=' + lang : '') + (query || ''));
  await page.waitFor('window.slicefield && (slicefield.started || slicefield.failed)', 'the game to start');
  assert.equal(await page.eval('slicefield.failed'), false, 'the page could not start the game');
}
const dump = () => page.eval('slicefield.dump()');
const steps = () => page.eval('slicefield.stats().steps');
// Runs steps until the page has run `total` steps since start-up.
async function stepTo(total) {
  const now = await steps();
  if (total > now) await page.eval(`slicefield.step(${total - now})`);
  assert.equal(await steps(), total);
}
async function stepUntil(condition, what, limit = 900) {
  for (let i = 0; i < limit; i += 5) {
    if (await page.eval(`(() => { const d = slicefield.dump(); return ${condition}; })()`)) return;
    await page.eval('slicefield.step(5)');
  }
  assert.fail(`after ${limit} steps still not ${what}`);
}

// Design points (origin lower left) to the canvas's CSS pixels (origin upper left).
function toCss(d, [x, y]) {
  const scale = WIDTH / d.visible.size[0];
  return [(x - d.visible.origin[0]) * scale, HEIGHT - (y - d.visible.origin[1]) * scale];
}

// --- native renders -----------------------------------------------------------------------

function nativeShot(name, frame, { script = '', data, start } = {}) {
  const dir = data || mkdtempSync(join(tmpdir(), 'slicefield-native-'));
  const scriptFile = join(dir, 'script.txt');
  writeFileSync(scriptFile, script);
  const file = join(SHOTS, `${name}-native.png`);
  const args = ['--headless', '--quiet', '--seed', String(SEED), '--lang', 'en', '--size', `${WIDTH}x${HEIGHT}`,
    '--data-dir', dir, '--assets', ASSETS, '--script', scriptFile, '--frames', String(frame + 1),
    '--screenshot-at', `${frame}:${file}`];
  if (start) args.push('--start', start);
  execFileSync(NATIVE, args, { stdio: 'inherit' });
  return file;
}

// The page has just run frame `frame` (its steps count frame + 1): its screenshot against the
// native render of that frame.
async function compareWithNative(name, frame, native) {
  const shot = await page.screenshot();
  writeFileSync(join(SHOTS, `${name}-page.png`), shot);
  const diff = meanDifference(decodePng(shot), decodePng(readFileSync(native)));
  figures[`meanDifference.${name}`] = Number(diff.toFixed(2));
  assert.ok(diff < MAX_MEAN_DIFFERENCE, `${name}: the page differs from the native render by ${diff.toFixed(2)} on average`);
}

// --- a player's drag ----------------------------------------------------------------------

// Where a dropped slicer's cut is out of the ball's way (the board's box; corner cuts near
// their corner, straight cuts on the side the ball is moving away from), or null for now.
function safeDrop(d) {
  const xs = d.board.outline.map((p) => p[0]), ys = d.board.outline.map((p) => p[1]);
  const b = { minX: Math.min(...xs), maxX: Math.max(...xs), minY: Math.min(...ys), maxY: Math.max(...ys) };
  const [bx, by] = d.balls[0].position, [vx, vy] = d.balls[0].velocity;
  const cx = (b.minX + b.maxX) / 2, cy = (b.minY + b.maxY) / 2;
  const kind = d.slicers[0].kind;
  if (kind === 4) return vy > 0 && by > b.minY + 200 ? [cx, b.minY + 60] : vy < 0 && by < b.maxY - 200 ? [cx, b.maxY - 60] : null;
  if (kind === 5) return vx > 0 && bx > b.minX + 200 ? [b.minX + 60, cy] : vx < 0 && bx < b.maxX - 200 ? [b.maxX - 60, cy] : null;
  const corners = [[b.minX + 100, b.minY + 100], [b.maxX - 100, b.minY + 100], [b.maxX - 100, b.maxY - 100], [b.minX + 100, b.maxY - 100]];
  const p = corners[kind];
  return Math.hypot(bx - p[0], by - p[1]) > 400 ? p : null;
}

// Drags the slicer from its home onto the board with `input` ('mouse' or 'touch') and lets the
// cut grow; returns the dumps before and after.
async function dragSlicerOntoBoard(input) {
  let d = await dump(), drop = null;
  for (let tries = 0; tries < 60 && !(drop = safeDrop(d)); tries++) {
    await page.eval('slicefield.step(3)');
    d = await dump();
  }
  assert.ok(drop, 'the ball never left room for a cut');
  const home = d.slicers[0].position;
  const lift = d.slicers[0].height * 0.7;
  const [hx, hy] = toCss(d, home), [ux, uy] = toCss(d, [home[0], home[1] + 60]);
  const [px, py] = toCss(d, [drop[0], drop[1] - lift]);
  const [press, move, release] = input === 'mouse'
    ? ['mousePressed', 'mouseMoved', 'mouseReleased'] : ['touchStart', 'touchMove', 'touchEnd'];
  const send = (type, x, y) => (input === 'mouse' ? page.mouse(type, x, y) : page.touch(type, x, y));
  await send(press, hx, hy);
  await page.eval('slicefield.step(1)');
  await send(move, ux, uy);
  await page.eval('slicefield.step(1)');
  await send(move, px, py);
  await send(release, px, py);
  await page.eval('slicefield.step(1)');
  const dropped = await dump();
  assert.equal(dropped.cutInProgress, true, `the ${input} drop started no cut`);
  await stepUntil('!d.cutInProgress', 'done cutting');
  return { before: d, after: await dump() };
}

// --- the tests --------------------------------------------------------------------------------

test('first launch: help, a tap starts Classic, mouse and touch drags cut the board', async () => {
  const t0 = Date.now();
  await open();
  await stepTo(90);
  assert.equal((await dump()).scene, 'HelpLayer', 'the first launch opens help');
  figures.manualStepsToHelpMs = Date.now() - t0;
  await compareWithNative('help', 89, nativeShot('help', 89));

  // The help screen's tap, at frame 120 as a script's "120 tap" would be. Browsers start no
  // sound before the player has touched the page; the first tap starts it.
  await stepTo(120);
  const audioState = 'Module.SDL2.audioContext.state';
  assert.equal(await page.eval(audioState), 'suspended');
  const d = await dump();
  const [tx, ty] = toCss(d, [375, 667]);
  await page.mouse('mousePressed', tx, ty);
  await page.mouse('mouseReleased', tx, ty);
  await page.waitFor(`${audioState} === 'running'`, 'the sound to start with the first tap');
  await stepTo(200);
  const game = await dump();
  assert.equal(game.scene, 'ClassicGame');
  assert.equal(game.store.firstGame, false);
  await compareWithNative('game', 199, nativeShot('game', 199, { script: '120 tap 375 667\n' }));

  const mouse = await dragSlicerOntoBoard('mouse');
  assert.ok(mouse.after.board.area < mouse.before.board.area, 'the mouse drag removed part of the board');
  assert.equal(mouse.after.hud.lives, mouse.before.hud.lives, 'the cut was not hit');

  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  await stepUntil('d.slicers.length > 0 && !d.cutInProgress && Math.abs(d.slicers[0].position[1] - ' +
    mouse.before.slicers[0].position[1] + ') < 1', 'the slicer back home');
  const touch = await dragSlicerOntoBoard('touch');
  assert.ok(touch.after.board.area < touch.before.board.area, 'the touch drag removed part of the board');
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: false });

  // Escape is the phone's back key: in a game it pauses.
  await page.key('keyDown', 'Escape', 'Escape', 27);
  await page.key('keyUp', 'Escape', 'Escape', 27);
  await page.eval('slicefield.step(30)');
  assert.deepEqual((await dump()).overlays, ['PausedLayer']);
});

test('a reload keeps the store: no help a second time, the coins kept', async () => {
  await page.waitFor('!slicefield.saving()', 'the store to be saved');
  // Hiding the page (another tab, the phone's home button) saves it too.
  const syncs = await page.eval('slicefield.syncs');
  await page.eval(`Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'))`);
  await page.waitFor(`slicefield.syncs > ${syncs}`, 'the store to be saved when the page is hidden');
  const coins = (await dump()).store.coin;
  await page.reload();
  await page.waitFor('window.slicefield && slicefield.started', 'the game to start again');
  await stepTo(100);
  const d = await dump();
  assert.equal(d.scene, 'MainGameScene', 'a later launch opens the main menu');
  assert.equal(d.store.firstGame, false);
  assert.equal(d.store.coin, coins);
  const data = mkdtempSync(join(tmpdir(), 'slicefield-native-'));
  nativeShot('first-run', 199, { script: '120 tap 375 667\n', data });
  await compareWithNative('menu', 99, nativeShot('menu', 99, { data }));
});

test('the shop', async () => {
  await open('&start=shop');
  await stepTo(120);
  assert.equal((await dump()).scene, 'ShopLayer');
  await compareWithNative('shop', 119, nativeShot('shop', 119, { start: 'shop' }));
});

test('the language follows the browser unless the address names one', async () => {
  const userAgent = await page.eval('navigator.userAgent');
  await page.send('Emulation.setUserAgentOverride', { userAgent, acceptLanguage: 'zh-CN' });
  try {
    for (const [lang, stored] of [['en', 1], [null, 0]]) {
      await open('&start=shop', { lang });
      await stepTo(60);
      assert.equal((await dump()).store.language, stored, `lang=${lang}`);
    }
    await stepTo(120);
    writeFileSync(join(SHOTS, 'shop-zh-page.png'), await page.screenshot());
  } finally {
    await page.send('Emulation.setUserAgentOverride', { userAgent, acceptLanguage: 'en-US' });
  }
});

test('a new session takes the window\'s shape, portrait at most 3:4, sharp on a high-density screen', async () => {
  await page.send('Emulation.setDeviceMetricsOverride', { width: 1024, height: 768, deviceScaleFactor: 2, mobile: false });
  await open('&start=menu');
  await page.eval('slicefield.step(2)');
  const canvas = await page.eval(`(() => { const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect(); return { w: c.width, h: c.height, cssW: r.width, cssH: r.height }; })()`);
  assert.equal(canvas.cssH, 768);
  assert.equal(canvas.cssW, 576, 'no wider than 3:4 standing up');
  assert.deepEqual([canvas.w, canvas.h], [1152, 1536], 'two pixels a point');
  const d = await dump();
  assert.ok(Math.abs(d.visible.size[1] / d.visible.size[0] - 768 / 576) < 0.01, 'the layout takes the new shape');
  await page.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
});

test('a still menu is drawn once and then not again until a tap', async () => {
  await open('&start=menu');
  await stepTo(120);
  assert.equal((await dump()).scene, 'MainGameScene');
  await page.eval('slicefield.step(1)');
  const settled = await page.eval('slicefield.stats().presentedFrames');
  for (let i = 0; i < 60; i++) await page.eval('slicefield.step(1)');
  assert.equal(await page.eval('slicefield.stats().presentedFrames'), settled, 'a second of a still menu presents nothing');
  const [tx, ty] = toCss(await dump(), [375, 645]);
  await page.mouse('mousePressed', tx, ty);
  await page.eval('slicefield.step(1)');
  await page.mouse('mouseReleased', tx, ty);
  // The tap on the card starts the game's fade, which darkens the menu from its first steps.
  await page.eval('slicefield.step(5)');
  assert.equal((await dump()).scene, 'Transition', 'the tap started the game');
  await page.eval('slicefield.step(1)');
  assert.ok(await page.eval('slicefield.stats().presentedFrames') > settled, 'the fade is drawn as it goes');
});

test('the page logs no error', async () => {
  const bad = page.console.filter((m) => m.level === 'error' || m.level === 'exception' ||
    (m.level === 'warning' && /^warning: /.test(m.text)));
  assert.deepEqual(bad, []);
});

test('a script fed to the page plays as in a headless run and its dump can be read', async () => {
  await open();
  assert.match(await page.eval('slicefield.playScript("0 tap x y")'), /line 1/);
  assert.equal(await page.eval('slicefield.playScript("5 dump /tmp/d.json\\n")'), '');
  await page.eval('slicefield.step(10)');
  const written = JSON.parse(await page.eval('slicefield.readFile("/tmp/d.json")'));
  assert.equal(written.frame, 6, 'written at the end of its frame, as a headless run does');
});

test('the same seed and script give the page the dump a native headless run gives', async () => {
  // A first game with one cut: help, the tap, the slicer dragged to the board's lower left.
  const script = '120 tap 375 667\n200 touch-down 375 167\n201 touch-move 375 227\n' +
    '202 touch-move 190 350\n202 touch-up 190 350\n420 dump /tmp/same.json\n';
  await page.navigate('about:blank');
  await page.send('Storage.clearDataForOrigin', { origin: server.url.replace(/\/$/, ''), storageTypes: 'indexeddb' });
  await open();
  assert.equal(await page.eval(`slicefield.playScript(${JSON.stringify(script)})`), '');
  await page.eval('slicefield.step(421)');
  const inPage = await page.eval('slicefield.readFile("/tmp/same.json")');
  const dir = mkdtempSync(join(tmpdir(), 'slicefield-native-'));
  writeFileSync(join(dir, 'script.txt'), script.replace('/tmp/same.json', join(dir, 'same.json')));
  execFileSync(NATIVE, ['--headless', '--quiet', '--seed', String(SEED), '--lang', 'en', '--size', `${WIDTH}x${HEIGHT}`,
    '--data-dir', dir, '--assets', ASSETS, '--script', join(dir, 'script.txt')]);
  const native = readFileSync(join(dir, 'same.json'), 'utf8');
  const pageDump = JSON.parse(inPage), nativeDump = JSON.parse(native);
  assert.ok(pageDump.board.area < pageDump.board.levelStartArea, 'the scripted cut removed part of the board');
  const differing = Object.keys(nativeDump).filter((k) => JSON.stringify(nativeDump[k]) !== JSON.stringify(pageDump[k]));
  figures.dumpKeysDifferingFromNative = differing;
  assert.deepEqual(differing, []);
  assert.equal(inPage, native, 'byte for byte');
});

// The determinism table (tests/scenarios/replays/replays.json), which the native and the
// aarch64 builds play too: every mode with drags, taps and tools, and a long idle Trio game.
// Every dump of every run, one every `dumpEvery` frames, is the native headless run's, byte
// for byte.
test('the determinism replays give the page the dumps a native headless run gives', async () => {
  const replays = new URL('../scenarios/replays/', import.meta.url);
  const table = JSON.parse(readFileSync(new URL('replays.json', replays), 'utf8'));
  for (const row of table) {
    const frames = [];
    for (let f = row.dumpEvery; f < row.frames; f += row.dumpEvery) frames.push(f);
    frames.push(row.frames - 1);
    // Dump lines join the script's own, which stay in frame order.
    const script = (prefix) => readFileSync(new URL(row.script, replays), 'utf8').split('\n')
      .filter((l) => l.trim() && !l.startsWith('#'))
      .concat(frames.map((f) => `${f} dump ${prefix}${f}.json`))
      .map((l, i) => [parseInt(l, 10), i, l]).sort((a, b) => a[0] - b[0] || a[1] - b[1])
      .map(([, , l]) => l).join('\n') + '\n';

    await page.navigate('about:blank');
    await page.send('Storage.clearDataForOrigin', { origin: server.url.replace(/\/$/, ''), storageTypes: 'indexeddb' });
    await page.navigate(`${server.url}?clock=manual&seed=${row.seed}&lang=en&start=${row.start}`);
    await page.waitFor('window.slicefield && (slicefield.started || slicefield.failed)', 'the game to start');
    assert.equal(await page.eval(`slicefield.playScript(${JSON.stringify(script('/tmp/replay-'))})`), '', row.script);
    for (let done = 0; done < row.frames; done += 3000) await page.eval(`slicefield.step(${Math.min(3000, row.frames - done)})`);

    const dir = mkdtempSync(join(tmpdir(), 'slicefield-replay-'));
    writeFileSync(join(dir, 'script.txt'), script(join(dir, 'replay-')));
    execFileSync(NATIVE, ['--headless', '--quiet', '--seed', String(row.seed), '--lang', 'en', '--size', `${WIDTH}x${HEIGHT}`,
      '--data-dir', join(dir, 'data'), '--assets', ASSETS, '--start', row.start, '--frames', String(row.frames),
      '--script', join(dir, 'script.txt')]);
    for (const f of frames) {
      const native = readFileSync(join(dir, `replay-${f}.json`), 'utf8');
      const inPage = await page.eval(`slicefield.readFile("/tmp/replay-${f}.json")`);
      assert.ok(native.includes('"frame"'), `${row.script}: the native run wrote its dump of frame ${f}`);
      assert.equal(inPage, native, `${row.script}: the page and the native build part at frame ${f}`);
    }
    const last = await page.eval(`slicefield.readFile("/tmp/replay-${row.frames - 1}.json")`);
    assert.equal(createHash('sha256').update(last).digest('hex').slice(0, 12), row.endHash,
      `${row.script}: the page ends on another game than the table pins`);
  }
});
