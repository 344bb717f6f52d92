// The browser build's figures, measured in headless Chromium on its software GPU (SwiftShader)
// with the page's real clock: the download (each file gzipped, as a web host serves it), the
// time from navigation to the help screen, the displayed frames and game steps per second
// during a Classic game, and the frames presented per second on the still main menu. Run by scripts/bench-web; prints one JSON object.
//
// Environment: SITE (the built site), RUNS (page loads to average, default 5).
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium } from '../../tests/web/cdp.mjs';
import { serveFolder } from '../../tests/web/serve.mjs';

const SITE = process.env.SITE;
const RUNS = Number(process.env.RUNS || 5);
const figures = { downloadBytes: {}, downloadGzipBytes: {} };
for (const name of readdirSync(SITE)) {
  const body = readFileSync(join(SITE, name));
  figures.downloadBytes[name] = body.length;
  figures.downloadGzipBytes[name] = gzipSync(body, { level: 9 }).length;
}
figures.downloadGzipTotal = Object.values(figures.downloadGzipBytes).reduce((a, b) => a + b, 0);

const server = await serveFolder(SITE);
const browser = await launchChromium({ width: 405, height: 720 });
const page = browser.page;
try {
  // Each load starts with a cold cache and an empty store, as a first visit does.
  const loads = [];
  for (let i = 0; i < RUNS; i++) {
    await page.navigate('about:blank');
    await page.send('Network.clearBrowserCache').catch(() => {});
    await page.send('Storage.clearDataForOrigin', { origin: server.url.replace(/\/$/, ''), storageTypes: 'all' });
    await page.navigate(server.url + '?lang=en');
    await page.waitFor('window.slicefield && slicefield.started && slicefield.dump().scene === "HelpLayer"', 'help');
    loads.push(await page.eval('performance.now()'));
  }
  loads.sort((a, b) => a - b);
  figures.loadToHelpMs = { median: Math.round(loads[Math.floor(loads.length / 2)]), min: Math.round(loads[0]), max: Math.round(loads[loads.length - 1]) };

  await page.navigate(server.url + '?lang=en&start=classic&seed=7');
  await page.waitFor('window.slicefield && slicefield.started && slicefield.dump().scene === "ClassicGame"', 'a game');
  const sample = await page.eval(`new Promise((resolve) => {
    const a = slicefield.stats(), t0 = performance.now();
    setTimeout(() => { const b = slicefield.stats(), s = (performance.now() - t0) / 1000;
      resolve({ fps: (b.displayFrames - a.displayFrames) / s, stepsPerSecond: (b.steps - a.steps) / s }); }, 5000);
  })`);
  figures.classicGame = { fps: Number(sample.fps.toFixed(1)), stepsPerSecond: Number(sample.stepsPerSecond.toFixed(1)) };
  // A still screen: the frames in which the page drew on its canvas, per second, once the menu
  // has settled. Counted from outside the game: every WebGL clear and draw call is watched, and
  // a display frame with any of them is one the browser has to composite anew.
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
    let drew = false;
    window.canvasFrames = 0;
    for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!C) continue;
      for (const f of ['clear', 'drawArrays', 'drawElements']) {
        const original = C.prototype[f];
        C.prototype[f] = function (...args) { drew = true; return original.apply(this, args); };
      }
    }
    (function tick() { if (drew) { window.canvasFrames++; drew = false; } requestAnimationFrame(tick); })();
  })()` });
  await page.navigate(server.url + '?lang=en&start=menu&seed=7');
  await page.waitFor('window.slicefield && slicefield.started && slicefield.dump().scene === "MainGameScene"', 'the menu');
  const still = await page.eval(`new Promise((resolve) => setTimeout(() => {
    const a = window.canvasFrames, s0 = slicefield.stats().steps, t0 = performance.now();
    setTimeout(() => { const s = (performance.now() - t0) / 1000;
      resolve({ drawn: (window.canvasFrames - a) / s, steps: (slicefield.stats().steps - s0) / s }); }, 5000);
  }, 2000))`);
  figures.stillMenu = { framesDrawnPerSecond: Number(still.drawn.toFixed(2)), stepsPerSecond: Number(still.steps.toFixed(1)) };
  figures.renderer = await page.eval(`(() => { const gl = document.createElement('canvas').getContext('webgl2');
    const ext = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return gl ? (ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)) : 'no WebGL 2'; })()`);
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(figures, null, 2));
