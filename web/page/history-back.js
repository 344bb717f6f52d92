// The phone's back gesture (and the browser's back button) is the game's back key: the page
// keeps a history entry of its own on top of the one it was opened with, and going back from
// it reaches the game (pause in play, back in the shop, the quit dialog on the menu) and puts
// the entry back. The entry is added at the player's first gesture: a browser skips entries a
// page added before anyone touched it. The quit dialog's yes goes back past both entries to
// where the player came from; with nowhere to go, the page thanks the player instead.
(function () {
  var armed = false, leaving = false;

  function arm() {
    if (armed || leaving) return;
    armed = true;
    history.pushState({ slicefield: 'game' }, '');
  }
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, arm, { capture: true, passive: true });
  });

  window.addEventListener('popstate', function () {
    if (leaving || !armed) return;
    armed = false;
    if (Module._slicefield_back) Module._slicefield_back();
    arm();
  });

  function thanks() {
    var zh = Module.slicefieldLanguage === 'zh';
    var el = document.createElement('div');
    el.id = 'thanks-card';
    el.className = 'slicefield-card';
    el.style.cssText = 'top:50%;transform:translate(-50%,-50%);width:min(80vw,360px)';
    el.textContent = zh ? '谢谢游玩！' : 'Thanks for playing!';
    var again = document.createElement('button');
    again.textContent = zh ? '再玩一次' : 'Play again';
    again.addEventListener('click', function () { location.reload(); });
    el.appendChild(document.createElement('br'));
    el.appendChild(again);
    document.body.appendChild(el);
    // The game has ended: its last picture (the quit dialog, whose buttons no longer answer)
    // is not left standing behind the card.
    Module.canvas.style.visibility = 'hidden';
  }

  // Back on the page through the browser's forward button, after the game was left: the game
  // stands still, so the card offers another.
  window.addEventListener('pageshow', function (e) {
    if (e.persisted && leaving && !document.getElementById('thanks-card')) thanks();
  });

  // The quit dialog's yes. A page cannot close its tab: it goes back to the page before it.
  // Nothing leaves within a moment when there is none (a tab opened on the game).
  Module.slicefieldLeave = function () {
    leaving = true;
    history.go(armed ? -2 : -1);
    setTimeout(function () {
      if (document.visibilityState === 'visible' && !document.getElementById('thanks-card')) thanks();
    }, 400);
  };
})();
