// A small client of Chromium's DevTools protocol: starts headless Chromium, opens one page and
// sends it commands (navigation, mouse and touch input, screenshots, script evaluation), and
// collects what the page logs. It speaks over the pipe Chromium opens with
// --remote-debugging-pipe (JSON messages ended by a NUL byte), so it needs nothing beyond node.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export async function launchChromium({ width = 405, height = 720 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'slicefield-chromium-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--no-first-run', '--no-default-browser-check', '--mute-audio',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    `--window-size=${width},${height}`, `--user-data-dir=${profile}`,
    '--remote-debugging-pipe', 'about:blank',
  ];
  // Chromium refuses to start as root with its sandbox on; a normal user keeps the sandbox.
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  // fd 3: what Chromium reads from us; fd 4: what it writes to us.
  const proc = spawn(process.env.CHROMIUM || 'chromium', args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let stderr = '';
  proc.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => proc.once('exit', resolve));
  const browser = new Connection(proc.stdio[3], proc.stdio[4]);
  exited.then((code) => browser.fail(new Error(`chromium exited (${code}):\n${stderr}`)));
  const { targetInfos } = await browser.send('Target.getTargets');
  const target = targetInfos.find((t) => t.type === 'page');
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
  const page = await Page.open(browser, sessionId, { width, height });
  return {
    page,
    async close() {
      proc.kill('SIGTERM');
      await exited;
      // Chromium's helpers may still be writing the profile for a moment after it exits: retry,
      // and never let a leftover temporary folder keep the test run from ending.
      try {
        rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
      } catch (err) {
        console.error(`could not remove the Chromium profile ${profile}: ${err.message}`);
      }
    },
  };
}

// One pipe to the browser; commands carry the page's session id.
class Connection {
  constructor(toChrome, fromChrome) {
    this.out = toChrome;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = '';
    fromChrome.setEncoding('utf8');
    fromChrome.on('data', (chunk) => {
      buffer += chunk;
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const msg = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        this.dispatch(msg);
      }
    });
  }

  dispatch(msg) {
    if (msg.id && this.pending.has(msg.id)) {
      const { resolve, reject } = this.pending.get(msg.id);
      this.pending.delete(msg.id);
      if (msg.error) reject(new Error(`${msg.error.message} (${msg.error.code})`));
      else resolve(msg.result);
      return;
    }
    for (const l of this.listeners) l(msg);
  }

  fail(error) {
    for (const { reject } of this.pending.values()) reject(error);
    this.pending.clear();
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    this.out.write(JSON.stringify(sessionId ? { id, method, params, sessionId } : { id, method, params }) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }
}

export class Page {
  static async open(connection, sessionId, size) {
    const page = new Page(connection, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Log.enable');
    await page.send('Emulation.setDeviceMetricsOverride',
      { width: size.width, height: size.height, deviceScaleFactor: 1, mobile: false });
    return page;
  }

  constructor(connection, sessionId) {
    this.connection = connection;
    this.sessionId = sessionId;
    this.listeners = [];
    this.console = [];  // {level, text}
    connection.listeners.push((msg) => {
      if (msg.sessionId !== sessionId) return;
      this.record(msg);
      for (const l of this.listeners) l(msg);
    });
  }

  record(msg) {
    if (msg.method === 'Runtime.consoleAPICalled') {
      const text = msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      this.console.push({ level: msg.params.type, text });
    } else if (msg.method === 'Runtime.exceptionThrown') {
      const d = msg.params.exceptionDetails;
      this.console.push({ level: 'exception', text: d.exception?.description ?? d.text });
    } else if (msg.method === 'Log.entryAdded') {
      this.console.push({ level: msg.params.entry.level, text: msg.params.entry.text, source: msg.params.entry.source });
    }
  }

  send(method, params = {}) { return this.connection.send(method, params, this.sessionId); }

  // Resolves at the page's next load event; ask for it before the command that loads.
  nextLoad() {
    return new Promise((resolve) => {
      const l = (msg) => {
        if (msg.method === 'Page.loadEventFired') {
          this.listeners = this.listeners.filter((x) => x !== l);
          resolve();
        }
      };
      this.listeners.push(l);
    });
  }

  async navigate(url) {
    const loaded = this.nextLoad();
    await this.send('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    const loaded = this.nextLoad();
    await this.send('Page.reload', { ignoreCache: false });
    await loaded;
  }

  // Evaluates an expression in the page (promises awaited); returns its value.
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`in the page: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Waits (in the page, checking once per displayed frame) until the expression is truthy.
  async waitFor(expression, what, timeoutMs = 60000) {
    const ok = await this.eval(`new Promise((resolve) => {
      const end = performance.now() + ${timeoutMs};
      const check = () => {
        let v = false;
        try { v = (${expression}); } catch (e) {}
        if (v) resolve(true);
        else if (performance.now() > end) resolve(false);
        else requestAnimationFrame(check);
      };
      check();
    })`);
    if (!ok) throw new Error(`timed out waiting for ${what}`);
  }

  // A real mouse is always moved to where it is pressed: a press comes after a move there.
  async mouse(type, x, y) {
    if (type === 'mousePressed') await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y, button: 'none', buttons: 0 });
    return this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
  }

  touch(type, x, y) {
    return this.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  }

  key(type, key, code, keyCode) {
    return this.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
  }

  async screenshot() {
    const r = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(r.data, 'base64');
  }
}
