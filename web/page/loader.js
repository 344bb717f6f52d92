// Brings the game down before it starts: the code, the wasm and the asset bundle, fetched at
// once with one progress bar over their bytes, each checked against the build's stamp (size and
// SHA-256) so a damaged or mismatched file is named on the page instead of half-starting the
// game. Then the service worker is registered, which keeps the whole site for offline play.
(function () {
  var build = window.slicefieldBuild;
  var screen = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var label = document.getElementById('loading-text');
  var query = new URLSearchParams(window.location.search);
  var lang = query.get('lang') || ((navigator.language || 'en').toLowerCase().indexOf('zh') === 0 ? 'zh' : 'en');
  var words = lang === 'zh'
    ? { loading: '加载中', of: ' / ', damaged: '游戏文件已损坏，请重新加载页面。', offline: '无法下载游戏，请检查网络后重新加载。' }
    : { loading: 'Loading', of: ' of ', damaged: 'The game\u2019s files arrived damaged. Reload the page to try again.',
        offline: 'The game could not be downloaded. Check the connection and reload the page.' };
  // What the loading screen has shown so far, for tests and the page's figures.
  var state = window.slicefieldLoader = { error: null, received: 0, total: 0, firstProgressAt: null, files: {} };
  var kinds = ['js', 'wasm', 'data'];

  function fail(text, detail) {
    if (state.error) return;
    state.error = text + (detail ? ' (' + detail + ')' : '');
    console.warn('slicefield: ' + state.error);
    if (screen) screen.classList.add('loading-failed');
    if (label) label.textContent = text;
  }
  if (!build || !build.game) return fail(words.damaged, 'the page carries no build stamp');

  var received = {}, total = 0, transfer = 0;
  kinds.forEach(function (k) { total += build.game[k].size; transfer += build.game[k].transfer || build.game[k].size; });
  state.total = total;
  function megabytes(bytes) { return (bytes / 1e6).toFixed(1); }
  function showProgress() {
    var got = 0;
    kinds.forEach(function (k) { got += received[k] || 0; });
    state.received = got;
    if (got > 0 && state.firstProgressAt === null) state.firstProgressAt = performance.now();
    var fraction = Math.min(1, got / total);
    // The colours stay where they are; the bar uncovers them.
    if (fill) fill.style.clipPath = 'inset(0 ' + (100 - fraction * 100).toFixed(2) + '% 0 0)';
    if (screen) screen.setAttribute('aria-valuenow', String(Math.round(fraction * 100)));
    // In the bytes the line carries (the compressed copies), not the bytes unpacked.
    if (label && !state.error) label.textContent = words.loading + ' ' + megabytes(fraction * transfer) + words.of + megabytes(transfer) + ' MB';
  }
  showProgress();

  function hex(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function (b) { return (b < 16 ? '0' : '') + b.toString(16); }).join('');
  }
  function Damaged(file, why) { this.file = file; this.why = why; }

  // The file's bytes, counted as they arrive; rejects with Damaged or a network error.
  function download(kind) {
    var file = build.game[kind];
    return fetch(file.url).then(function (response) {
      if (!response.ok) throw new Damaged(file, 'HTTP ' + response.status);
      var reader = response.body.getReader(), chunks = [], got = 0;
      function pump() {
        return reader.read().then(function (r) {
          if (r.done) return;
          chunks.push(r.value);
          got += r.value.length;
          received[kind] = got;
          showProgress();
          if (got > file.size) throw new Damaged(file, 'longer than the build made it');
          return pump();
        });
      }
      return pump().then(function () {
        if (got !== file.size) throw new Damaged(file, got + ' of ' + file.size + ' bytes');
        var bytes = new Uint8Array(got), at = 0;
        chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
        // Outside a secure context there is no digest: the size check stands alone there.
        if (!(window.crypto && crypto.subtle)) return bytes;
        return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
          if (hex(digest) !== file.sha256) throw new Damaged(file, 'its content is not this build\u2019s');
          state.files[kind] = true;
          return bytes;
        });
      });
    });
  }
  function reportFailure(err) {
    if (err instanceof Damaged) fail(words.damaged, err.file.url + ': ' + err.why);
    else fail(words.offline, String(err && err.message || err));
  }

  var files = {};
  kinds.forEach(function (k) { files[k] = download(k); });
  kinds.forEach(function (k) { files[k].catch(reportFailure); });

  // The game's script asks for the wasm through this hook and for the bundle through the next,
  // so neither is fetched a second time.
  Module.instantiateWasm = function (imports, done) {
    files.wasm.then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
      .then(function (result) { done(result.instance, result.module); }, reportFailure);
    return {};
  };
  var dataBuffer = null;
  Module.getPreloadedPackage = function () { return dataBuffer; };
  Module.onAbort = function (what) { fail(words.damaged, 'the game stopped: ' + what); };

  Promise.all([files.js, files.data]).then(function (loaded) {
    if (state.error) return;
    dataBuffer = loaded[1].buffer;
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([loaded[0]], { type: 'text/javascript' }));
    document.body.appendChild(script);
  }, function () {});

  // Once everything has arrived whole, the service worker takes its copies from here rather
  // than downloading them again, and keeps the site for the next visit and for offline play.
  Promise.all(kinds.map(function (k) { return files[k]; })).then(function (loaded) {
    if (!('serviceWorker' in navigator) || !window.caches) return;
    // A page the worker already serves came from its cache: nothing to hand over.
    if (navigator.serviceWorker.controller) return navigator.serviceWorker.register('sw.js');
    return caches.open('slicefield-fetched').then(function (cache) {
      return Promise.all(kinds.map(function (k, i) {
        return cache.put(build.game[k].url, new Response(loaded[i]));
      }));
    }).catch(function () {}).then(function () {
      return navigator.serviceWorker.register('sw.js');
    }).catch(function (err) {
      console.warn('slicefield: no offline copy of the page: ' + (err && err.message || err));
    });
  }, function () {});
})();
