// Words from the page itself, in the player's language: a notice the player closes (saving is
// not possible here), a short note that goes by itself (thanks for rating), and a message in
// the game's place when there is no game to show (a replay that cannot be played).
(function () {
  var zh = Module.slicefieldLanguage === 'zh';
  var style = document.createElement('style');
  style.textContent =
    '.slicefield-card{position:fixed;left:50%;transform:translateX(-50%);box-sizing:border-box;' +
    'width:min(88vw,420px);padding:14px 18px;border-radius:14px;background:#262a38;color:#eef0f6;' +
    'font:16px/1.4 sans-serif;text-align:center;box-shadow:0 6px 24px rgba(0,0,0,.45);z-index:10}' +
    '.slicefield-card button{margin-top:10px;padding:8px 22px;border:0;border-radius:10px;background:#564fee;' +
    'color:#fff;font:inherit;touch-action:manipulation}' +
    '#page-message{top:50%;transform:translate(-50%,-50%);width:min(92vw,420px);white-space:pre-wrap}';
  document.head.appendChild(style);

  function card(id, text, top) {
    var el = document.getElementById(id) || document.createElement('div');
    el.id = id;
    el.className = 'slicefield-card';
    el.textContent = text;
    if (top) el.style.top = top;
    document.body.appendChild(el);
    return el;
  }

  // Shown until closed; a second call with the same id while it is open changes nothing.
  Module.slicefieldNotice = function (id, en, zhText) {
    if (document.getElementById(id)) return;
    var el = card(id, zh ? zhText : en, 'max(12px, env(safe-area-inset-top))');
    var close = document.createElement('button');
    close.textContent = zh ? '知道了' : 'OK';
    close.addEventListener('click', function () { el.remove(); });
    el.appendChild(document.createElement('br'));
    el.appendChild(close);
  };

  // Goes by itself after a few seconds, or at a touch.
  Module.slicefieldNote = function (id, en, zhText) {
    var el = card(id, zh ? zhText : en, 'max(12px, env(safe-area-inset-top))');
    el.addEventListener('click', function () { el.remove(); });
    clearTimeout(el.slicefieldTimer);
    el.slicefieldTimer = setTimeout(function () { el.remove(); }, 3000);
  };

  // The rate dialog's button: there is no store page to open, so the player is thanked.
  Module.slicefieldRated = function () {
    Module.slicefieldNote('rate-note', 'Thanks for rating!', '谢谢你的评分！');
  };

  // In the game's place: the page has nothing else to show.
  Module.slicefieldMessage = function (text) {
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
    var el = document.getElementById('page-message');
    card('page-message', el ? el.textContent + '\n' + text : text);
  };

  // The browser keeps nothing for this page (a private window, storage blocked): the player is
  // told once a session, since the game goes on and the progress of this visit is lost later.
  var saidStorage = false;
  Module.slicefieldStorageFailed = function () {
    if (saidStorage) return;
    saidStorage = true;
    Module.slicefieldNotice('storage-notice', "Progress can't be saved in this browser window.",
      '此浏览器窗口无法保存游戏进度。');
  };
})();
