// The page's service worker: keeps one whole build of the site in a cache named after it, so a
// second visit needs no network and an offline start plays. The build's stamp (the line above
// this one, written at build time) lists every file with its SHA-256.
//
// - Installing a build fills its cache completely or not at all: every file is checked against
//   its hash, taken from an earlier cache when one holds the same bytes (no second download),
//   fetched otherwise. A failed or wrong response is never cached; the install fails and the
//   build before it keeps serving.
// - A new build, once whole, takes over at once: a page already running keeps the code it has
//   in memory, the next launch loads the new build. The old build's cache stays while a page
//   of it may still be loading, and goes at the next launch (or at once when no page is open).
//   The game's store lives in IndexedDB and is never touched.
// - Every request of a listed file is answered from this build's cache, so one build's code
//   never meets another build's data; an older build's hashed files (a page of it still
//   loading) come from its own cache while that lasts. Other files (a script named by
//   ?script=) go to the network first and are kept for offline use.
'use strict';
const BUILD = self.slicefieldBuild;
const PAGE_CACHE_PREFIX = 'slicefield-';
const TYPES = {
  html: 'text/html; charset=utf-8', js: 'text/javascript; charset=utf-8', css: 'text/css; charset=utf-8',
  wasm: 'application/wasm', data: 'application/octet-stream', png: 'image/png',
  webmanifest: 'application/manifest+json', json: 'application/json',
};
const scope = new URL(self.registration.scope);
const listed = new Map(BUILD.files.map((f) => [new URL(f.url, scope).href, f]));

function typeOf(url) {
  return TYPES[url.split('.').pop()] || 'application/octet-stream';
}

async function sha256(buffer) {
  const digest = await crypto.subtle.digest('SHA-256', buffer);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
}

// The same bytes from any of our caches (an older build's, or what the page just downloaded).
async function reuse(file) {
  for (const name of await caches.keys()) {
    if (!name.startsWith(PAGE_CACHE_PREFIX)) continue;
    const hit = await (await caches.open(name)).match(new URL(file.url, scope).href);
    if (!hit) continue;
    const body = await hit.arrayBuffer();
    if (body.byteLength === file.size && (await sha256(body)) === file.sha256) return body;
  }
  return null;
}

async function download(file) {
  const response = await fetch(new URL(file.url, scope).href, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${file.url}: HTTP ${response.status}`);
  const body = await response.arrayBuffer();
  if ((await sha256(body)) !== file.sha256) throw new Error(`${file.url} is not this build's (the site changed while installing)`);
  return body;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(BUILD.cache);
    await Promise.all(BUILD.files.map(async (file) => {
      const key = new URL(file.url, scope).href;
      if (await cache.match(key)) return;
      const body = (await reuse(file)) || (await download(file));
      await cache.put(key, new Response(body, { headers: { 'Content-Type': typeOf(file.url) } }));
    })).catch(async (err) => {
      // Half a build is no build: nothing of it stays.
      await caches.delete(BUILD.cache);
      throw err;
    });
    await self.skipWaiting();
  })());
});

async function deleteOtherCaches() {
  for (const name of await caches.keys())
    if (name.startsWith(PAGE_CACHE_PREFIX) && name !== BUILD.cache) await caches.delete(name);
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    if (pages.length === 0) await deleteOtherCaches();
    await self.clients.claim();
  })());
});

async function answer(event) {
  const request = event.request;
  const cache = await caches.open(BUILD.cache);
  const url = new URL(request.url);
  // The page itself, whatever its query (?lang=, ?seed=, ?script=…): the query is read by the page.
  if (request.mode === 'navigate' && (url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html')) {
    // A launch: whatever an older build's pages were loading has long arrived.
    event.waitUntil(deleteOtherCaches());
    const page = await cache.match(new URL('index.html', scope).href);
    if (page) return page;
  }
  const key = url.origin + url.pathname;
  if (listed.has(key)) {
    const hit = await cache.match(key);
    if (hit) return hit;
  } else if (/\.[0-9a-f]{12}\.[a-z]+$/.test(url.pathname)) {
    // Another build's file, by its hashed name: only that build's cache holds the right bytes.
    const hit = await caches.match(key);
    if (hit) return hit;
  }
  try {
    const response = await fetch(request);
    if (response.ok && response.type === 'basic' && !listed.has(key)) await cache.put(request, response.clone());
    return response;
  } catch (err) {
    const kept = await cache.match(request);
    if (kept) return kept;
    throw err;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(event));
});
