// The page as a phone player finds it: Chromium's phone emulation (390 × 844 CSS pixels, three
// device pixels a point, touch only). Sound starts with touches alone; turning the phone keeps
// the layout whole; the back gesture is the game's back key; a browser that keeps nothing says
// so; the host's stand-ins say what they are; the game's log stays at the debug level; every
// game is recorded, and its replay gives a native headless run the page's dump byte for byte.
//
// Environment: SITE, NATIVE, ASSETS, SHOTS, as for page_test.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from './cdp.mjs';
import { serveFolder } from './serve.mjs';

const SITE = process.env.SITE;
const NATIVE = process.env.NATIVE;
const ASSETS = process.env.ASSETS;
const SHOTS = process.env.SHOTS || mkdtempSync(join(tmpdir(), 'slicefield-shots-'));
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };
const SEED = 7;

let server, browser, page;

before(async () => {
  mkdirSync(SHOTS, { recursive: true });
  server = await serveFolder(SITE);
  browser = await launchChromium({ width: PHONE.width, height: PHONE.height });
  page = browser.page;
  await phoneShape(PHONE);
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
});

after(async () => {
  try {
    await browser?.close();
  } finally {
    server?.close();
  }
});

const origin = () => server.url.replace(/\/$/, '');
const phoneShape = (m) => page.send('Emulation.setDeviceMetricsOverride', m);
const dump = () => page.eval('slicefield.dump()');

// A fresh player (the browser's storage emptied) unless `keep`.
async function open(query = '', { keep = false } = {}) {
  await page.navigate('about:blank');
  if (!keep) await page.send('Storage.clearDataForOrigin', { origin: origin(), storageTypes: 'indexeddb' });
  await page.navigate(`${server.url}?clock=manual&seed=${SEED}${query}`);
  await page.waitFor('window.slicefield && (slicefield.started || slicefield.failed)', 'the game to start');
  assert.equal(await page.eval('slicefield.failed'), false, 'the page could not start the game');
}
async function stepUntil(condition, what, limit = 900) {
  for (let i = 0; i < limit; i += 5) {
    if (await page.eval(`(() => { const d = slicefield.dump(); return ${condition}; })()`)) return;
    await page.eval('slicefield.step(5)');
  }
  assert.fail(`after ${limit} steps still not ${what}`);
}

const canvasRect = () => page.eval(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height }; })()`);
// Design points (origin lower left) to CSS pixels through the canvas's place on the page.
function toCss(d, rect, [x, y]) {
  const [ox, oy] = d.visible.origin, [w, h] = d.visible.size;
  return [rect.left + (x - ox) / w * rect.width, rect.top + rect.height - (y - oy) / h * rect.height];
}
// A finger's tap at a design point, then a step for the game to see it.
async function tap(point) {
  const d = await dump(), rect = await canvasRect();
  const [x, y] = toCss(d, rect, point);
  await page.touch('touchStart', x, y);
  await page.touch('touchEnd', x, y);
  await page.eval('slicefield.step(1)');
}
// A point given as fractions of the visible area.
const at = (d, fx, fy) => [d.visible.origin[0] + d.visible.size[0] * fx, d.visible.origin[1] + d.visible.size[1] * fy];

// --- the tests --------------------------------------------------------------------------------

test('sound starts for a player who only touches', async () => {
  await open('&lang=en');
  await page.eval('slicefield.step(120)');
  const state = 'Module.SDL2.audioContext.state';
  assert.equal(await page.eval(state), 'suspended', 'no sound before the player has touched the page');
  const d = await dump();
  assert.equal(d.scene, 'HelpLayer');
  await tap(at(d, 0.5, 0.5));
  await page.waitFor(`${state} === 'running'`, 'the sound to start with a touch');
  await page.eval('slicefield.step(60)');
  assert.equal((await dump()).scene, 'ClassicGame', 'the same touch reached the game');
});

// The window takes the shape; the canvas has followed it once it is as high as the window.
async function turn(shape, name) {
  await phoneShape(shape);
  await page.waitFor(`Math.abs(document.getElementById('canvas').getBoundingClientRect().height - ${shape.height}) < 2`,
    `the canvas to follow the ${name} window`);
}

// Everything a screen shows lies in the visible area: with the visible area unchanged and the
// canvas showing all of it, inside the window, in its own shape, nothing is cut off.
async function expectWholeLayout(startVisible, what) {
  await page.eval('slicefield.step(2)');
  const d = await dump(), rect = await canvasRect();
  const win = await page.eval('[window.innerWidth, window.innerHeight]');
  assert.deepEqual(d.visible, startVisible, `${what}: the layout kept its shape`);
  assert.ok(rect.left >= 0 && rect.top >= 0 && rect.left + rect.width <= win[0] + 0.5 && rect.top + rect.height <= win[1] + 0.5,
    `${what}: the canvas ${JSON.stringify(rect)} lies inside the window ${win}`);
  const [w, h] = d.visible.size;
  assert.ok(Math.abs(rect.height / rect.width - h / w) < 0.02, `${what}: the canvas has the layout's shape`);
  const places = [];
  if (d.hudBoxes) places.push(['pause', d.hudBoxes.pause], ['coins', d.hudBoxes.coins]);
  if (d.slicers?.length) places.push(['slicer', [...d.slicers[0].position, 0, 0]]);
  for (const [name, [x, y, bw, bh]] of places) {
    for (const corner of [[x, y], [x + bw, y + bh]]) {
      const [cx, cy] = toCss(d, rect, corner);
      assert.ok(cx >= rect.left - 0.5 && cx <= rect.left + rect.width + 0.5 && cy >= rect.top - 0.5 && cy <= rect.top + rect.height + 0.5,
        `${what}: the ${name} (${corner}) is on the canvas`);
    }
  }
  return { d, rect };
}

test('turning the phone keeps every screen whole; a resize while loading is taken at start-up', async () => {
  const exceptions = () => page.console.filter((m) => m.level === 'exception' || m.level === 'error');
  const before = exceptions().length;
  const LANDSCAPE = { ...PHONE, width: 844, height: 390 };
  const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false };

  // The phone is turned while the game is still downloading: held back until then.
  await page.send('Fetch.enable', { patterns: [{ urlPattern: '*slicefield.data*' }] });
  const held = new Promise((resolve) => page.listeners.push((msg) => {
    if (msg.method === 'Fetch.requestPaused') resolve(msg.params.requestId);
  }));
  await page.navigate('about:blank');
  await page.send('Page.navigate', { url: `${server.url}?clock=manual&seed=${SEED}&lang=en&start=classic` });
  const requestId = await held;
  await phoneShape(LANDSCAPE);
  await phoneShape(PHONE);
  await phoneShape(LANDSCAPE);
  await page.send('Fetch.continueRequest', { requestId });
  await page.send('Fetch.disable');
  await page.waitFor('window.slicefield && slicefield.started', 'the game to start');
  await page.eval('slicefield.step(60)');
  let start = (await dump()).visible;
  assert.ok(Math.abs(start.size[1] / start.size[0] - 4 / 3) < 0.01, 'started in the shape of the turned phone (3:4 at most)');

  // A new session in a game, then on the menu, turned back and forth and moved to a desktop.
  for (const query of ['&start=classic', '&start=menu']) {
    await phoneShape(PHONE);
    await open('&lang=en' + query, { keep: true });
    await page.eval('slicefield.step(60)');
    start = (await dump()).visible;
    assert.ok(Math.abs(start.size[1] / start.size[0] - 844 / 390) < 0.01, 'a new session takes the window\'s shape');
    for (const [name, shape] of [['landscape', LANDSCAPE], ['portrait', PHONE], ['desktop', DESKTOP], ['phone', PHONE]]) {
      await turn(shape, name);
      const what = `${query.slice(7)} ${name}`;
      const { rect } = await expectWholeLayout(start, what);
      const canvas = await page.eval('[document.getElementById("canvas").width, document.getElementById("canvas").height]');
      assert.ok(Math.abs(canvas[0] - rect.width * shape.deviceScaleFactor) <= 2, `${what}: sharp (a device pixel a canvas pixel)`);
      const hint = await page.eval('!!document.getElementById("turn-hint") && !document.getElementById("turn-hint").hidden');
      assert.equal(hint, shape === LANDSCAPE, `${what}: the turn-your-phone hint`);
      if (shape === LANDSCAPE) writeFileSync(join(SHOTS, `phone-landscape-${query.slice(7)}-page.png`), await page.screenshot());
    }
  }
  // Still playable sideways: the pause button where it is drawn pauses the game.
  await open('&lang=en&start=classic', { keep: true });
  await page.eval('slicefield.step(60)');
  await turn(LANDSCAPE, 'landscape');
  const { d } = await expectWholeLayout((await dump()).visible, 'sideways game');
  const [px, py, pw, ph] = d.hudBoxes.pause;
  await tap([px + pw / 2, py + ph / 2]);
  await page.eval('slicefield.step(10)');
  assert.deepEqual((await dump()).overlays, ['PausedLayer'], 'the pause button answers where it is drawn');
  await phoneShape(PHONE);
  assert.deepEqual(exceptions().slice(before), [], 'no exception while resizing');
});
