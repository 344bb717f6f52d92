// The canvas in the window. Before the game starts it fills the window in a portrait shape (no
// wider than 3:4 standing up, no taller than a 19.5:9 phone); the game lays its screens out for
// that shape once, as a phone app does. From then on the canvas keeps the shape and is scaled
// to fit the window, with bars at the sides or above and below, so turning the phone or
// resizing the window cuts nothing off. A reload takes the window's new shape.
(function () {
  var canvas = Module.canvas;
  var shape = 0;  // height / width, fixed when the game starts

  function fittedSize() {
    var w = window.innerWidth, h = window.innerHeight;
    if (shape) {
      w = Math.min(w, Math.floor(h / shape));
      h = Math.min(h, Math.round(w * shape));
    } else {
      w = Math.min(w, Math.floor(h * 3 / 4));
      h = Math.min(h, Math.floor(w * 2.2));
    }
    return [Math.max(w, 1), Math.max(h, 1)];
  }

  // A phone held sideways gets a word in the bars: the game is played upright. (A phone: a
  // touch screen whose short side is a phone's, not a touch laptop's.)
  var hint = null;
  function showTurnHint(size) {
    var phone = navigator.maxTouchPoints > 0 && Math.min(screen.width, screen.height) < 600;
    var sideways = phone && window.innerWidth > window.innerHeight;
    var bar = (window.innerWidth - size[0]) / 2;
    if (!sideways || bar < 60) {
      if (hint) hint.hidden = true;
      return;
    }
    if (!hint) {
      hint = document.createElement('div');
      hint.id = 'turn-hint';
      hint.textContent = Module.slicefieldLanguage === 'zh' ? '请把手机竖过来' : 'Turn your phone upright';
      hint.style.cssText = 'position:fixed;top:50%;left:0;transform:translateY(-50%);box-sizing:border-box;' +
        'padding:0 12px;text-align:center;color:#c8cbd6;font:16px/1.4 sans-serif;pointer-events:none';
      document.body.appendChild(hint);
    }
    hint.style.width = bar + 'px';
    hint.hidden = false;
  }

  // The page sets the canvas's CSS size; the game then gives it devicePixelRatio pixels a point.
  // Before start-up the game reads the CSS size when it starts.
  function fitCanvas() {
    var s = fittedSize();
    canvas.style.width = s[0] + 'px';
    canvas.style.height = s[1] + 'px';
    if (shape && window.slicefield && slicefield.started) {
      Module._slicefield_resize(s[0], s[1]);
      showTurnHint(s);
    }
  }
  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  // A move to a screen of another density changes no size, only the ratio.
  (function watchDensity() {
    matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener('change', function () {
      fitCanvas();
      watchDensity();
    }, { once: true });
  })();

  // A replay brings the shape it was recorded in.
  Module.slicefieldUseShape = function (heightOverWidth) {
    shape = heightOverWidth;
    fitCanvas();
  };

  Module.slicefieldStartHooks.push(function () {
    var r = canvas.getBoundingClientRect();
    shape = r.height / r.width;
    fitCanvas();  // the window may have changed while the game was loading
  });
})();
