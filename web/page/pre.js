// Runs before the game starts (emscripten's --pre-js): turns the address's query into the
// game's flags, mounts the browser's persistent storage at the data folder, fits the canvas
// to the window, and gives the page a small API (window.slicefield) for tests and replays.
(function () {
  var query = new URLSearchParams(window.location.search);
  var args = [];
  // The browser's language is the device's: the game picks the language it speaks from it.
  if (query.get('lang')) args.push('--lang', query.get('lang'));
  else args.push('--locale', navigator.language || 'en');
  // The other query keys are the desktop program's flags of the same name.
  ['seed', 'frames', 'start', 'video'].forEach(function (key) {
    if (query.has(key)) args.push('--' + key, query.get(key));
  });
  if (query.get('ads') === '1') args.push('--show-ads');
  if (query.get('clock') === 'manual') args.push('--clock', 'manual');
  if (query.get('quiet') === '1') args.push('--quiet');
  Module.arguments = args;
  // The language of the page's own words (notices, hints, cards): the one the game picks from
  // the same value, so a phone set to "zh-CN" reads Chinese there too; anything else is English.
  Module.slicefieldLanguage = /^zh(?![a-z])/i.test(args[1]) ? 'zh' : 'en';
  // What the page's other scripts (web/page/*.js) run once the game has started.
  Module.slicefieldStartHooks = [];

  var canvas = document.getElementById('canvas');
  Module.canvas = canvas;

  // Scrolling, zooming, text selection and the long-press menu have no place over the game.
  ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick'].forEach(function (type) {
    canvas.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // The store and the leaderboard live in /data, a file system kept in IndexedDB: filled from
  // it before the game starts, copied back after every flush and when the page is hidden.
  var syncing = false, again = false;
  function syncStorage() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        console.warn('slicefield: cannot save to the browser storage: ' + err);
        Module.slicefieldStorageFailed();
      }
      if (again) { again = false; syncStorage(); }
      else if (window.slicefield) window.slicefield.syncs++;
    });
  }
  Module.slicefieldSyncStorage = syncStorage;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('slicefield-storage');
    FS.syncfs(true, function (err) {
      if (err) {
        console.warn('slicefield: the browser storage cannot be read, starting fresh: ' + err);
        Module.slicefieldStorageFailed();
      }
      removeRunDependency('slicefield-storage');
    });
    // ?script=NAME plays a script (the headless driver's format) from start-up.
    var script = query.get('script');
    if (script) {
      addRunDependency('slicefield-script');
      fetch(script).then(function (r) {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        return r.text();
      }).then(function (text) {
        FS.writeFile('/script.txt', text);
        Module.arguments.push('--script', '/script.txt');
      }).catch(function (e) {
        console.warn('slicefield: the script "' + script + '" cannot be fetched (' + e.message + '); playing without it');
      }).finally(function () { removeRunDependency('slicefield-script'); });
    }
  });

  document.addEventListener('visibilitychange', function () {
    var visible = document.visibilityState === 'visible';
    if (Module._slicefield_visibility) Module._slicefield_visibility(visible ? 1 : 0);
    if (!visible) syncStorage();
  });
  window.addEventListener('pagehide', syncStorage);

  function text(ptr) { return UTF8ToString(ptr); }
  window.slicefield = {
    started: false,
    failed: false,
    syncs: 0,
    // A copy to the browser's storage is running or asked for.
    saving: function () { return syncing || again; },
    // The state dump of a headless run, as an object.
    dump: function () { return JSON.parse(text(Module._slicefield_dump())); },
    // With ?clock=manual: run n steps of 1/60 s now. Returns the steps run since start-up.
    step: function (n) { return Module._slicefield_step(n || 1); },
    // A script in the headless driver's format, its frame 0 being the next step; '' or the error.
    playScript: function (script) { return Module.ccall('slicefield_play_script', 'string', ['string'], [script]); },
    stats: function () { return JSON.parse(text(Module._slicefield_stats())); },
    // The words the host's overlay shows over the game now (the leaderboard, a video's card).
    overlayTexts: function () { return JSON.parse(text(Module._slicefield_overlay_texts())); },
    // A file the game wrote (a script's `dump FILE`), as text; null when there is none.
    readFile: function (path) {
      try { return FS.readFile(path, { encoding: 'utf8' }); } catch (e) { return null; }
    },
  };
  Module.slicefieldStarted = function () {
    window.slicefield.started = true;
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
    Module.slicefieldStartHooks.forEach(function (hook) { hook(); });
  };
  Module.slicefieldFailed = function () {
    window.slicefield.failed = true;
    var loading = document.getElementById('loading');
    if (loading) loading.textContent = 'This browser cannot show the game (no WebGL 2).';
  };
  // The game's log goes to stderr. Its warnings are warnings in the console; every other line
  // is kept at the console's debug level ("verbose"), so that warnings and errors stand out.
  Module.print = function (line) { console.debug(line); };
  Module.printErr = function (line) {
    if (/^(warning: |slicefield: )/.test(line)) console.warn(line); else console.debug(line);
  };
})();
