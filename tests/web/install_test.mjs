// The page as a phone keeps it: installable, started again with no network (the store intact,
// the address's options still read), updated to a new build at the next launch with the old
// build's cache gone, a slow line showing the progress bar before the game, and a damaged file
// named on the page instead of a half-started game.
//
// Each case serves its own copy of the site on its own port: a new origin, so no service
// worker, cache or store of another case is there.
//
// Environment: SITE (the built site).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readdirSync, rmSync, truncateSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from './cdp.mjs';
import { serveFolder } from './serve.mjs';
import { stampSite } from '../../web/site/assemble.mjs';

const SITE = process.env.SITE;
let browser, page;
const cleanups = [];

before(async () => {
  browser = await launchChromium({ width: 405, height: 720 });
  page = browser.page;
  await page.send('Network.enable');
});

after(async () => {
  await browser?.close();
  for (const c of cleanups.reverse()) await c();
});

function siteCopy() {
  const dir = mkdtempSync(join(tmpdir(), 'slicefield-site-'));
  cpSync(SITE, dir, { recursive: true });
  cleanups.push(() => rmSync(dir, { recursive: true, force: true }));
  return dir;
}

async function serve(dir) {
  const server = await serveFolder(dir);
  cleanups.push(() => server.close());
  return server;
}

async function start(url) {
  await page.navigate(url);
  await page.waitFor('window.slicefield && (slicefield.started || slicefield.failed)', 'the game to start');
  assert.equal(await page.eval('slicefield.failed'), false);
}
const dump = () => page.eval('slicefield.dump()');
async function steps(n) { await page.eval(`slicefield.step(${n})`); }

// A first game: help, then the tap that starts Classic, saved (the store now says so).
async function playFirstLaunch(url) {
  await start(url + '?clock=manual&seed=7&lang=en');
  await steps(120);
  assert.equal((await dump()).scene, 'HelpLayer');
  assert.equal(await page.eval(`slicefield.playScript('0 tap 375 667')`), '');
  await steps(80);
  assert.equal((await dump()).store.firstGame, false);
  await page.waitFor('!slicefield.saving()', 'the store to be saved');
  return (await dump()).store;
}

const waitForWorker = () => page.waitFor('navigator.serviceWorker.controller', 'the service worker to control the page', 30000);

async function setOffline(offline) {
  await page.send('Network.emulateNetworkConditions',
    { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
}

test('the page is installable: a manifest with its icons, a service worker', async () => {
  const server = await serve(siteCopy());
  await start(server.url + '?clock=manual&lang=en');
  await waitForWorker();
  const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await page.eval(`fetch('manifest.webmanifest').then((r) => r.json())`);
  assert.equal(manifest.orientation, 'portrait');
  assert.ok(manifest.icons.some((i) => i.purpose === 'maskable'), 'a maskable icon');
  for (const icon of manifest.icons)
    assert.equal(await page.eval(`fetch(${JSON.stringify(icon.src)}).then((r) => r.ok)`), true, icon.src);
});

test('with the host gone, a reload plays from the kept copy, the store intact and the options read', async () => {
  const dir = siteCopy();
  writeFileSync(join(dir, 'menu.txt'), '10 dump /menu.json\n');
  const server = await serve(dir);
  const store = await playFirstLaunch(server.url);
  await waitForWorker();
  // The script is fetched once online: the worker keeps it for offline starts.
  await start(server.url + '?clock=manual&lang=en&script=menu.txt');
  await server.close();
  await setOffline(true);
  try {
    await start(server.url + '?clock=manual&seed=3&lang=en');
    await steps(100);
    let d = await dump();
    assert.equal(d.scene, 'MainGameScene', 'a later launch opens the menu, offline too');
    assert.deepEqual(d.store, store);

    await start(server.url + '?clock=manual&lang=zh&start=shop&script=menu.txt');
    await steps(120);
    d = await dump();
    assert.equal(d.scene, 'ShopLayer');
    assert.equal(d.store.language, 0, '?lang=zh');
    assert.ok(await page.eval(`slicefield.readFile('/menu.json')`), 'the kept script played');
  } finally {
    await setOffline(false);
  }
});

// Polls an asynchronous condition in the page once per displayed frame, up to 30 s.
async function waitInPage(asyncCondition, what) {
  const ok = await page.eval(`new Promise((resolve) => {
    const end = performance.now() + 30000;
    const check = () => (${asyncCondition})().then((v) => {
      if (v) resolve(true);
      else if (performance.now() > end) resolve(false);
      else requestAnimationFrame(check);
    });
    check();
  })`);
  assert.equal(ok, true, `timed out waiting for ${what}`);
}

test('a new build takes over at the next launch, the store kept and the old cache deleted', async () => {
  const live = siteCopy();
  const server = await serve(live);
  const store = await playFirstLaunch(server.url);
  await waitForWorker();
  const buildA = await page.eval('slicefieldBuild.id');

  // The host now serves build B (another stamp over the same code).
  const next = siteCopy();
  const b = stampSite(next, { label: 'B', compressAll: false });
  for (const name of readdirSync(live)) rmSync(join(live, name), { recursive: true, force: true });
  cpSync(next, live, { recursive: true });

  // This launch still runs A, from its cache; meanwhile the worker finds B, installs it whole
  // and takes over, leaving the running game alone.
  await start(server.url + '?clock=manual&lang=en');
  assert.equal(await page.eval('slicefieldBuild.id'), buildA);
  await waitInPage(`async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return r.active && r.active.state === 'activated' && !r.installing && !r.waiting &&
      (await caches.keys()).includes(${JSON.stringify(b.cache)});
  }`, 'build B to take over');
  await steps(100);
  assert.equal((await dump()).scene, 'MainGameScene', 'the running game goes on');

  // The next launch runs B; A's cache is gone, the store is as it was.
  await start(server.url + '?clock=manual&lang=en');
  assert.equal(await page.eval('slicefieldBuild.id'), b.id);
  assert.notEqual(b.id, buildA);
  await waitInPage(`async () => JSON.stringify(await caches.keys()) === JSON.stringify([${JSON.stringify(b.cache)}])`,
    'only B\'s cache to be left');
  await steps(100);
  const d = await dump();
  assert.equal(d.scene, 'MainGameScene');
  assert.deepEqual(d.store, store);
});

test('on a slow line the progress bar is on screen before the game', async () => {
  const server = await serve(siteCopy());
  // Slow enough that the download takes a moment, quick enough for a test.
  await page.send('Network.emulateNetworkConditions',
    { offline: false, latency: 40, downloadThroughput: 3e6, uploadThroughput: 1e6 });
  try {
    await page.navigate(server.url + '?lang=en');
    await page.waitFor('window.slicefieldLoader && slicefieldLoader.received > 0', 'the first bytes');
    const bar = await page.eval(`(() => { const f = document.getElementById('loading-fill'), r = f.getBoundingClientRect();
      return { visible: r.width > 0 && getComputedStyle(document.getElementById('loading')).display !== 'none',
               text: document.getElementById('loading-text').textContent, started: !!(window.slicefield && slicefield.started) }; })()`);
    assert.equal(bar.visible, true);
    assert.match(bar.text, /^Loading \d+\.\d of \d+\.\d MB$/);
    assert.equal(bar.started, false);
    await page.waitFor('window.slicefield && slicefield.started && slicefield.dump().scene === "HelpLayer"', 'help', 60000);
    const t = await page.eval('({ progress: slicefieldLoader.firstProgressAt, help: performance.now() })');
    assert.ok(t.progress > 0 && t.progress < t.help);
    assert.equal(await page.eval(`document.getElementById('loading')`), null, 'the loading screen leaves when the game starts');
  } finally {
    await setOffline(false);
  }
});

test('a damaged file is named on the page and the game never starts', async () => {
  const dir = siteCopy();
  const data = readdirSync(dir).find((f) => /^slicefield\.[0-9a-f]{12}\.data$/.test(f));
  truncateSync(join(dir, data), Math.floor(statSync(join(dir, data)).size / 2));
  for (const suffix of ['.br', '.gz']) rmSync(join(dir, data + suffix), { force: true });
  const server = await serve(dir);
  await page.navigate(server.url + '?lang=en');
  await page.waitFor('window.slicefieldLoader && slicefieldLoader.error', 'the loader to give up');
  assert.match(await page.eval('slicefieldLoader.error'), new RegExp(data.replace(/\./g, '\\.') + ': \\d+ of \\d+ bytes'));
  assert.match(await page.eval(`document.getElementById('loading-text').textContent`), /damaged.*Reload/);
  assert.equal(await page.eval('typeof window.slicefield'), 'undefined', 'the game was never run');
  assert.equal(await page.eval('navigator.serviceWorker.getRegistration().then((r) => !!r)'), false,
    'a damaged build is not kept for offline play');
});
