// The page around the game: the address query becomes the game's arguments,
// the stored data is read from the browser's storage before the game starts,
// the browser's back reaches the game as its back key, and the service worker
// keeps everything for offline play.
//
//   index.html?script=URL&lang=en&fresh=1&headless=1&trace=1
(function () {
  'use strict';

  var query = new URLSearchParams(location.search);
  var args = [];
  var lang = query.get('lang');
  if (lang === 'zh' || lang === 'en') args.push('--lang', lang);
  else if (lang) console.warn('mirthwick: lang=' + lang + ' is neither zh nor en; the browser\'s language is used');
  if (query.get('fresh') === '1') args.push('--fresh');
  if (query.get('headless') === '1') args.push('--headless');
  if (query.get('trace') === '1') args.push('--trace');
  var scriptUrl = query.get('script');

  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');

  // The hint to turn the phone (shown in portrait by the page's CSS) speaks
  // the game's language: the query's, else the browser's as the game reads it.
  var TURN_HINTS = { en: 'Turn your phone sideways to play', zh: '请把手机横过来玩' };
  var browserLanguage = (navigator.language || '').toLowerCase().split('-')[0] === 'zh' ? 'zh' : 'en';
  var pageLanguage = lang === 'zh' || lang === 'en' ? lang : browserLanguage;
  document.documentElement.lang = pageLanguage;
  document.querySelector('#turn span').textContent = TURN_HINTS[pageLanguage];

  function fail(text) {
    document.title = 'mirthwick: failed: ' + text;
    console.log(document.title);
    if (status) status.textContent = text;
  }

  // The data folder lives in IndexedDB; the game writes through to it (the
  // store syncs after every durable write). Read it all before main().
  function mountData() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('mirthwick-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('mirthwick: the stored data could not be read (' + err + '); starting without it');
      removeRunDependency('mirthwick-data');
    });
  }

  // A playthrough script is fetched into the file system; its name (for the
  // driver's messages) is the last part of its address.
  function fetchScript() {
    if (!scriptUrl) return;
    addRunDependency('mirthwick-script');
    var name = scriptUrl.split('?')[0].split('/').pop() || 'script.mws';
    fetch(scriptUrl).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.text();
    }).then(function (text) {
      FS.mkdir('/scripts');
      FS.writeFile('/scripts/' + name, text);
      args.push('--script', '/scripts/' + name);
    }).catch(function (err) {
      args.push('--script-error', 'the script ' + scriptUrl + ' could not be fetched (' + err.message + ')');
    }).finally(function () {
      removeRunDependency('mirthwick-script');
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    mirthwickHost: window.mirthwickHostBridge,
    preRun: [mountData, fetchScript],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) { if (status) status.textContent = text; },
    onRuntimeInitialized: function () { if (status) status.style.display = 'none'; },
    onAbort: function (what) { fail('the game stopped (' + what + ')'); }
  };

  // Touches are the game's alone: no scrolling, zooming, or the mouse events
  // a browser makes up after a tap (the game would see the tap twice).
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    canvas.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  // The browser's back (gesture, button or key) is the game's back key: one
  // page of history stands in front, and going back to it puts it back.
  history.pushState({ mirthwick: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ mirthwick: true }, '');
    if (window.Module && window.Module._mirthwick_back) window.Module._mirthwick_back();
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('mirthwick: no offline copy (' + err + ')');
    });
  }
})();
