// Browsers keep a page's sound off until the player makes a gesture that counts as one
// (a finger lifted, a click, a key), and a finger put down does not count. So every such
// gesture tries again to start SDL's audio context until it runs; the mixer keeps whatever it
// queued meanwhile. A phone may suspend the context again (a call, the app switcher): the
// next gesture starts it again.
(function () {
  function resumeAudio() {
    var sdl = Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state !== 'running' && context.state !== 'closed') {
      context.resume().catch(function () {});  // not a gesture after all: the next one tries
    }
  }
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });
})();
