// The static site served as a plain web host should serve it: the right types (the wasm's
// application/wasm lets the browser compile it as it arrives), the precompressed copy the
// browser asks for (name.br, name.gz beside each file) with Content-Encoding, long caching for
// the build's hashed names and revalidation for everything else.
//
//   node web/site/serve.mjs SITE_DIR [PORT]      serves on 127.0.0.1 until Ctrl-C
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

export const CONTENT_TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8',
};

// slicefield.0123456789ab.wasm: the name changes with the content, so it may be kept for ever.
export const isHashedName = (name) => /\.[0-9a-f]{12}\.[a-z]+$/.test(name);

// The encodings the request accepts, best first, that we keep copies in.
function encodingsWanted(header = '') {
  const accepted = header.split(',').map((s) => s.trim().split(';')[0]);
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => accepted.includes(name));
}

async function fileOrNull(path) {
  try {
    const s = await stat(path);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

// onSent(url, bytes): told of every response, with the bytes of its body on the wire (a bench
// counts what the browser was sent).
export async function serveFolder(root, { port = 0, log = false, onSent = null } = {}) {
  const base = normalize(root + sep);
  const server = createServer(async (req, res) => {
    let path;
    try {
      path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    } catch {
      res.writeHead(400);
      return res.end('bad request');
    }
    const file = join(base, path.endsWith('/') ? path + 'index.html' : path);
    // Nothing outside the site, and never the compressed copies by their own names.
    if (!file.startsWith(base) || /\.(br|gz)$/.test(file) || !(await fileOrNull(file))) {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      return res.end('not found');
    }
    const headers = {
      'Content-Type': CONTENT_TYPES[extname(file)] || 'application/octet-stream',
      'Cache-Control': isHashedName(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    let body = null;
    for (const [encoding, suffix] of encodingsWanted(req.headers['accept-encoding'])) {
      if (await fileOrNull(file + suffix)) {
        body = await readFile(file + suffix);
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
    body ??= await readFile(file);
    headers['ETag'] = '"' + createHash('sha256').update(body).digest('hex').slice(0, 20) + '"';
    if (req.headers['if-none-match'] === headers['ETag']) {
      res.writeHead(304, headers);
      return res.end();
    }
    headers['Content-Length'] = body.length;
    if (log) console.log(`${req.method} ${req.url} ${headers['Content-Encoding'] || 'identity'} ${body.length}`);
    onSent?.(req.url, req.method === 'HEAD' ? 0 : body.length);
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => { server.closeAllConnections?.(); server.close(resolve); }),
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = '8060'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node web/site/serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const { url } = await serveFolder(root, { port: Number(port) });
  console.log(`slicefield: serving ${root} on ${url}`);
}
