// Replays in the page. Every game played here is recorded in the desktop's replay format:
// slicefield.replay() gives the recording so far, and a bug report (F12, or
// slicefield.report() from the console) downloads one text file that is that replay followed
// by the state dump and the canvas's picture as comment lines, so the file itself replays
// headless. ?replay=FILE (beside the page, or any address of this site) plays a replay instead
// of a player: ?speed=X, a tap or the space bar pauses, the touches shown as rings, and the
// player's store never touched.
(function () {
  var query = new URLSearchParams(window.location.search);

  function reportText() {
    var text = UTF8ToString(Module._slicefield_replay());
    var dump = UTF8ToString(Module._slicefield_dump());
    text += '# bug report: the state dump at the end of the replay\n';
    text += dump.split('\n').map(function (line) { return '# dump ' + line; }).join('\n') + '\n';
    try {
      Module._slicefield_draw();  // the picture is read in the task that drew it
      text += '# screenshot ' + Module.canvas.toDataURL('image/png') + '\n';
    } catch (e) {
      text += '# screenshot: none (' + e.message + ')\n';
    }
    return text;
  }

  function download(name, text) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  Module.slicefieldStartHooks.push(function () {
    window.slicefield.replay = function () { return UTF8ToString(Module._slicefield_replay()); };
    window.slicefield.report = function () {
      var text = reportText();
      var stamp = new Date().toISOString().replace(/[:T]/g, '-').replace(/\..*/, '');
      download('slicefield-bug-' + stamp + '.txt', text);
      console.info('slicefield: bug report downloaded (replay, dump and screenshot in one file)');
      return text;
    };
  });
  window.addEventListener('keydown', function (e) {
    if (e.key !== 'F12' || !window.slicefield || !slicefield.report || query.has('replay')) return;
    e.preventDefault();
    slicefield.report();
  });

  var name = query.get('replay');
  if (!name) return;
  if (query.has('speed')) Module.arguments.push('--speed', query.get('speed'));
  Module.preRun.push(function () {
    addRunDependency('slicefield-replay');
    // The game plays nothing but the replay: a file it cannot have says so, and no game starts.
    Module.arguments.push('--replay', '/replay.txt');
    var address = new URL(name, window.location.href);
    var fetched = address.origin !== window.location.origin
      ? Promise.reject(new Error('not an address of this site'))
      : fetch(address).then(function (r) {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        return r.text();
      });
    fetched.then(function (text) {
      FS.writeFile('/replay.txt', text);
      // The replay is laid out for the frame it was recorded in: the canvas takes its shape.
      var size = /^# size (\d+)x(\d+)$/m.exec(text);
      if (size && Module.slicefieldUseShape) Module.slicefieldUseShape(size[2] / size[1]);
    }).catch(function (e) {
      Module.slicefieldMessage('The replay "' + name + '" cannot be fetched (' + e.message + ').');
    }).finally(function () { removeRunDependency('slicefield-replay'); });
  });
})();
