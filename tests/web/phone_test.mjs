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

  // The phone is turned while the game's code and assets are still downloading: both are held
  // back until then, downloaded (not taken from the service worker's copy) as on a first visit.
  await page.send('Fetch.enable', { patterns: [{ urlPattern: '*slicefield*.wasm*' }, { urlPattern: '*slicefield*.data*' }] });
  const held = [];
  const bothHeld = new Promise((resolve) => page.listeners.push((msg) => {
    if (msg.method === 'Fetch.requestPaused' && held.push(msg.params.requestId) === 2) resolve();
  }));
  await page.navigate('about:blank');
  await page.send('Storage.clearDataForOrigin', { origin: origin(), storageTypes: 'service_workers,cache_storage' });
  await page.send('Page.navigate', { url: `${server.url}?clock=manual&seed=${SEED}&lang=en&start=classic` });
  await bothHeld;
  await phoneShape(LANDSCAPE);
  await phoneShape(PHONE);
  await phoneShape(LANDSCAPE);
  for (const requestId of held) await page.send('Fetch.continueRequest', { requestId });
  await page.send('Fetch.disable');
  await page.waitFor('window.slicefield && slicefield.started', 'the game to start');
  assert.deepEqual(exceptions().slice(before), [], 'no exception from a resize while loading');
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

// The browser's own back (the gesture, the button): one entry back in the tab's history.
async function historyBack() {
  const { currentIndex, entries } = await page.send('Page.getNavigationHistory');
  await page.send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id });
}
const currentUrl = async () => {
  const { currentIndex, entries } = await page.send('Page.getNavigationHistory');
  return entries[currentIndex].url;
};

test('the back gesture is the back key: pause in a game, back in the shop, the quit dialog on the menu, and yes leaves', async () => {
  // A game, and the shop opened from the menu (its back leads to where it was opened from).
  const rows = [['classic', null, '(d.overlays || [])[0] === "PausedLayer"'],
    ['menu', [0.26, 0.162, 'ShopLayer'], 'd.scene === "MainGameScene"']];
  for (const [start, opening, expected] of rows) {
    await open('&lang=en&start=' + start);
    await page.eval('slicefield.step(60)');
    const url = await currentUrl();
    await tap(at(await dump(), 0.5, 0.995));  // the player's first touch, on nothing
    if (opening) {
      await tap(at(await dump(), opening[0], opening[1]));
      await stepUntil(`d.scene === "${opening[2]}"`, `the ${opening[2]} open`, 60);
      await page.eval('slicefield.step(30)');
    }
    await historyBack();
    await stepUntil(expected, `back from ${opening ? opening[2] : start} answered`, 60);
    assert.equal(await currentUrl(), url, `${start}: the page stays`);
  }

  // On the menu: the quit dialog; its yes goes back to where the player came from.
  await open('&lang=en&start=menu', { keep: true });
  await page.eval('slicefield.step(60)');
  await tap(at(await dump(), 0.5, 0.95));
  await historyBack();
  await stepUntil('d.scene === "QuitScene"', 'the quit dialog');
  await page.eval('slicefield.step(30)');
  writeFileSync(join(SHOTS, 'phone-quit-page.png'), await page.screenshot());
  const left = page.nextLoad();
  await tap(at(await dump(), 0.25, 0.11));
  await left;
  assert.equal(await currentUrl(), 'about:blank', 'yes went back past the page\'s own entry');

  // Opened in a tab of its own there is nowhere to go back: a card thanks the player.
  await open('&lang=en&start=menu', { keep: true });
  await page.send('Page.resetNavigationHistory');
  await page.eval('slicefield.step(60)');
  await tap(at(await dump(), 0.5, 0.95));
  await historyBack();
  await stepUntil('d.scene === "QuitScene"', 'the quit dialog');
  await page.eval('slicefield.step(30)');
  const noButton = toCss(await dump(), await canvasRect(), at(await dump(), 0.75, 0.11));
  await tap(at(await dump(), 0.25, 0.11));
  await page.waitFor('document.getElementById("thanks-card")', 'the thanks card');
  writeFileSync(join(SHOTS, 'phone-thanks-page.png'), await page.screenshot());
  assert.match(await page.eval('document.getElementById("thanks-card").textContent'), /Thanks for playing/);
  // The ended game's dialog is not left behind the card with buttons that no longer answer.
  assert.notEqual(await page.eval(`document.elementFromPoint(${noButton[0]}, ${noButton[1]})?.id`), 'canvas',
    'the quit dialog is not shown behind the card');
  assert.match(await currentUrl(), /start=menu/, 'the page stays');
});

test('a browser that keeps nothing says so once, and the game plays on', async () => {
  const { identifier } = await page.send('Page.addScriptToEvaluateOnNewDocument', {
    source: `IDBFactory.prototype.open = function () { throw new DOMException('The operation is insecure.', 'SecurityError'); };`,
  });
  const userAgent = await page.eval('navigator.userAgent');
  const phoneLanguage = (acceptLanguage) => page.send('Emulation.setUserAgentOverride', { userAgent, acceptLanguage });
  try {
    // The address's language, or else the phone's own (a phone set to Chinese, no ?lang=).
    const rows = [['&lang=en', 'en-US', 'en'], ['&lang=zh', 'en-US', 'zh'], ['', 'zh-CN', 'zh'], ['', 'en-GB', 'en']];
    for (const [query, device, lang] of rows) {
      await phoneLanguage(device);
      await open(query, { keep: true });
      await page.waitFor('document.getElementById("storage-notice")', 'the storage notice');
      const words = await page.eval('document.getElementById("storage-notice").firstChild.textContent');
      assert.equal(words, lang === 'en' ? "Progress can't be saved in this browser window." : '此浏览器窗口无法保存游戏进度。',
        `the notice ${query || 'on a phone set to ' + device}`);
      assert.equal((await dump()).store.language, lang === 'en' ? 1 : 0, 'the game speaks the same language');
      if (query === '&lang=en') writeFileSync(join(SHOTS, 'phone-storage-notice-page.png'), await page.screenshot());
    }
    await phoneLanguage('en-US');
    // Closed, it stays closed: the game's next saves fail as well, and say nothing more.
    await page.eval('document.querySelector("#storage-notice button").click()');
    await page.eval('slicefield.step(120)');
    await tap(at(await dump(), 0.5, 0.5));  // help's tap: the first game starts and is saved
    await page.eval('slicefield.step(60)');
    await page.waitFor('!slicefield.saving()', 'the save to be tried');
    assert.equal((await dump()).scene, 'ClassicGame', 'the game plays on');
    assert.equal(await page.eval('document.getElementById("storage-notice")'), null);
  } finally {
    await phoneLanguage('en-US');
    await page.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  }
});

test('the host\'s stand-ins say what they are, in the player\'s language, and the log stays at the debug level', async () => {
  const cases = [
    ['en', ['CLASSIC: no score yet', '10 SEC: no score yet', 'JUST 3: no score yet', 'TRIO: no score yet'],
      ['A video would play here', 'reward: free coins', '2 s']],
    ['zh', ['经典模式: 还没有成绩', '十秒模式: 还没有成绩', '三步模式: 还没有成绩', '三球模式: 还没有成绩'],
      ['这里会播放一段视频', '奖励：免费金币', '2 秒']],
  ];
  for (const [lang, board, video] of cases) {
    await open(`&lang=${lang}&start=menu`);
    await page.eval('slicefield.step(60)');
    await tap(at(await dump(), 0.5, 0.162));  // the leaderboard button
    assert.deepEqual(await page.eval('slicefield.overlayTexts()'), board, `${lang}: the strip names the modes as the cards do`);

    await open(`&lang=${lang}&start=shop`, { keep: true });
    await page.eval('slicefield.step(60)');
    await tap((await dump()).shop.videoButton);
    assert.deepEqual(await page.eval('slicefield.overlayTexts()'), video, `${lang}: the video's stand-in`);
    const oneSecond = JSON.stringify(lang === 'en' ? '1 s' : '1 秒');
    await stepUntil(`slicefield.overlayTexts()[2] === ${oneSecond}`, 'counting down', 150);
    writeFileSync(join(SHOTS, `phone-video-${lang}-page.png`), await page.screenshot());
    await stepUntil('slicefield.overlayTexts().length === 0', 'the video over', 90);
    assert.equal((await dump()).store.coin, 50, 'with its reward');
  }
  // Every line of the game's log is kept, at the debug level; none at the plain log level.
  const lines = page.console.filter((m) => /^(host: |--->|replay: |page: )/.test(m.text));
  assert.ok(lines.some((m) => /^host: showRewardedVideo/.test(m.text)), 'the game\'s lines are kept');
  assert.deepEqual([...new Set(lines.map((m) => m.level))], ['debug']);
});

test('the rate button thanks the player in a short note', async () => {
  await open('&lang=en&start=shop');
  await page.eval('slicefield.step(60)');
  // The shop's third request for free coins is the rate dialog; the first two play videos.
  for (let request = 1; request <= 3; request++) {
    await tap((await dump()).shop.videoButton);
    await page.eval('slicefield.step(40)');
    if (request < 3) await stepUntil('slicefield.overlayTexts().length === 0', 'the video over', 200);
  }
  const d = await dump();
  assert.deepEqual(d.overlays, ['RateLayer']);
  // Its button lies on the dialog's picture, 15.5 % of the way up, the picture as wide as 86 %
  // of the screen (on a phone's shape) and centred 55 % of the way up.
  const picture = readFileSync(join(ASSETS, 'English_rateBg.png'));
  const shown = picture.readUInt32BE(20) / picture.readUInt32BE(16) * 2 * 0.43 * d.visible.size[0];
  const [cx, cy] = at(d, 0.5, 0.55);
  await tap([cx, cy + (0.155 - 0.5) * shown]);
  await page.waitFor('document.getElementById("rate-note")', 'the note');
  assert.equal(await page.eval('document.getElementById("rate-note").textContent'), 'Thanks for rating!');
  writeFileSync(join(SHOTS, 'phone-rate-note-page.png'), await page.screenshot());
  await page.eval('slicefield.step(5)');
  assert.equal((await dump()).store.rate, true);
});

// Serves `text` at the page's address `name` (as if it lay beside index.html) while fn runs.
async function serving(name, text, fn) {
  // The page's requests go to the network, where they are caught, not to its service worker.
  await page.send('Network.enable');
  await page.send('Network.setBypassServiceWorker', { bypass: true });
  await page.send('Fetch.enable', { patterns: [{ urlPattern: `*/${name}` }] });
  const l = (msg) => {
    if (msg.method !== 'Fetch.requestPaused') return;
    page.send('Fetch.fulfillRequest', { requestId: msg.params.requestId, responseCode: 200,
      responseHeaders: [{ name: 'Content-Type', value: 'text/plain' }], body: Buffer.from(text).toString('base64') });
  };
  page.listeners.push(l);
  try {
    return await fn();
  } finally {
    page.listeners = page.listeners.filter((x) => x !== l);
    await page.send('Fetch.disable');
    await page.send('Network.setBypassServiceWorker', { bypass: false });
  }
}
const rawDump = () => page.eval('UTF8ToString(Module._slicefield_dump())');

test('a game played by touch is recorded: its replay gives a native headless run the page\'s dump, and ?replay= plays it', async () => {
  // A first visit: the shop's video (a reward), home, the Classic card, the quick tool bought.
  await open('&lang=en&start=shop');
  await page.eval('slicefield.step(60)');
  await tap((await dump()).shop.videoButton);
  await stepUntil('d.store.coin === 50', 'the video\'s reward');
  await tap(at(await dump(), 0.097, 0.959));  // home
  await stepUntil('d.scene === "MainGameScene"', 'the main menu');
  await page.eval('slicefield.step(30)');
  await tap(at(await dump(), 0.5, 0.5));  // the Classic card
  await stepUntil('d.scene === "ClassicGame"', 'a Classic game');
  await page.eval('slicefield.step(60)');
  await tap(at(await dump(), 0.165, 0.127));  // the quick tool
  await page.eval('slicefield.step(30)');
  const played = await dump();
  assert.equal(played.store.coin, 0, 'the quick tool was bought');

  const replay = await page.eval('slicefield.replay()');
  assert.match(replay, /^# slicefield replay 1\n/);
  assert.match(replay, /host reward 50\n/);
  assert.match(replay, /touch-down [\d.]+ [\d.]+\n/);
  const inPage = await rawDump();
  const downloaded = new Promise((resolve) => page.listeners.push((msg) => {
    if (msg.method === 'Page.downloadWillBegin') resolve(msg.params.suggestedFilename);
  }));
  await page.send('Page.setDownloadBehavior', { behavior: 'deny' });  // nothing is written to the disk
  const report = await page.eval('slicefield.report()');
  assert.match(await downloaded, /^slicefield-bug-[\d-]+\.txt$/, 'the report is downloaded as one text file');
  assert.ok(report.startsWith(replay), 'the bug report is the replay, then the dump and the picture');
  assert.match(report, /\n# screenshot data:image\/png;base64,/);

  const dir = mkdtempSync(join(tmpdir(), 'slicefield-page-replay-'));
  writeFileSync(join(dir, 'replay.txt'), replay);
  execFileSync(NATIVE, ['--headless', '--quiet', '--data-dir', join(dir, 'data'), '--assets', ASSETS,
    '--script', join(dir, 'replay.txt'), '--dump', join(dir, 'dump.json')]);
  const native = readFileSync(join(dir, 'dump.json'), 'utf8');
  const differing = Object.keys(JSON.parse(native)).filter((k) => JSON.stringify(JSON.parse(native)[k]) !== JSON.stringify(JSON.parse(inPage)[k]));
  assert.deepEqual(differing, [], 'the native replay ends where the page stood');
  assert.equal(native, inPage, 'byte for byte');

  // The page plays the same replay (a desktop window's size and all), the player's store untouched.
  const frames = played.frame;
  await serving('played.txt', replay, async () => {
    await open('&replay=played.txt', { keep: true });
    await page.eval(`slicefield.step(${frames})`);
    assert.equal(await rawDump(), inPage, 'the page\'s replay ends on the recorded dump');
  });
  await open('&lang=en&start=menu', { keep: true });
  await page.eval('slicefield.step(5)');
  assert.equal((await dump()).store.coin, 0, 'the player\'s own store is as the game left it');

  // A damaged replay: the reader's line error on the page, and nothing played.
  const damaged = replay.replace(/\n(\d+) touch-down /, '\n$1 touch-dwon ');
  await serving('damaged.txt', damaged, async () => {
    await page.navigate(`${server.url}?replay=damaged.txt`);
    await page.waitFor('document.getElementById("page-message")', 'the replay\'s error');
    const message = await page.eval('document.getElementById("page-message").textContent');
    assert.match(message, /This replay cannot be played: .*line \d+/);
    writeFileSync(join(SHOTS, 'phone-bad-replay-page.png'), await page.screenshot());
    assert.equal(await page.eval('window.slicefield.started'), false, 'nothing is played');
  });
});
