// The page around the game: the address query becomes the game's arguments;
// one tab at a time plays (lock.js); the stored data is read from the
// browser's storage before the game starts (storage.js); the browser's back
// reaches the game as its back key; the page's own screens (loading, quit,
// another tab) speak the player's language; the service worker keeps
// everything for offline play.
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

  // The page's texts in the game's language: the query's, else the browser's
  // as the game reads it.
  var TEXTS = {
    en: {
      turn: 'Turn your phone sideways to play',
      loading: 'Loading',
      starting: 'Starting',
      thanks: 'Thanks for playing!',
      playAgain: 'Play again',
      elsewhere: 'Mirthwick is open in another tab.',
      movedAway: 'Mirthwick is now playing in another tab.',
      playHere: 'Play here',
      noOffline: 'There is not enough space to keep the game for offline play.',
      stopped: 'The game stopped',
    },
    zh: {
      turn: '请把手机横过来玩',
      loading: '正在加载',
      starting: '正在启动',
      thanks: '谢谢游玩！',
      playAgain: '再玩一次',
      elsewhere: '游戏已在另一个标签页中打开。',
      movedAway: '游戏现在在另一个标签页中进行。',
      playHere: '在这里玩',
      noOffline: '空间不足，无法保存游戏以供离线游玩。',
      stopped: '游戏已停止',
    },
  };
  var browserLanguage = (navigator.language || '').toLowerCase().split('-')[0] === 'zh' ? 'zh' : 'en';
  var pageLanguage = lang === 'zh' || lang === 'en' ? lang : browserLanguage;
  var text = TEXTS[pageLanguage];
  document.documentElement.lang = pageLanguage;
  document.querySelector('#turn span').textContent = text.turn;

  // --- The loading bar: from the first byte to the first frame.
  var progress = document.getElementById('progress');
  var progressBar = progress.querySelector('i');
  var progressLabel = progress.querySelector('span');
  function showProgress(label, fraction) {
    progress.style.display = '';
    var percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    progressBar.style.width = percent + '%';
    progressLabel.textContent = label + '… ' + percent + '%';
  }
  showProgress(text.loading, 0);

  // --- Notices over the game, each shown once, a line each.
  var noticeBox = document.getElementById('notice');
  var noticesShown = {};
  var noticeTimer = null;
  function notice(key) {
    if (noticesShown[key]) return;
    noticesShown[key] = true;
    var line = document.createElement('p');
    line.dataset.key = key;
    line.textContent = text[key];
    noticeBox.appendChild(line);
    noticeBox.style.display = 'block';
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () {
      noticeBox.style.display = 'none';
      noticeBox.textContent = '';
    }, 8000);
  }

  // --- A screen of the page's own over the canvas: a line and a button.
  var screen = document.getElementById('screen');
  function showScreen(key, message, buttonLabel, onButton) {
    screen.dataset.key = key;
    screen.querySelector('p').textContent = message;
    var button = screen.querySelector('button');
    button.textContent = buttonLabel || '';
    button.style.display = buttonLabel ? '' : 'none';
    button.onclick = onButton || null;
    screen.style.display = 'flex';
    progress.style.display = 'none';
  }
  function hideScreen() { screen.style.display = 'none'; }

  // This address again, to play again: without the one-time parts.
  function addressToPlay() {
    var again = new URLSearchParams(location.search);
    ['fresh', 'script', 'headless'].forEach(function (key) { again.delete(key); });
    var search = again.toString();
    return location.pathname + (search ? '?' + search : '');
  }
  var TAKE_OVER = 'mirthwick-take-over';
  function playHereAfterReload() {
    try { sessionStorage.setItem(TAKE_OVER, '1'); } catch (e) { /* the tab asks again after the reload */ }
    location.replace(addressToPlay());
  }

  function fail(message) {
    document.title = 'mirthwick: failed: ' + message;
    console.log(document.title);
    showScreen('failed', text.stopped + ': ' + message);
  }

  // --- One tab at a time, then the stored data.
  var gameStarted = false;  // main() runs (from the runtime's start on)
  var handedOver = false;   // another tab asked before this one's game began
  function takeLockAndReadData() {
    addRunDependency('mirthwick-data');
    // The game itself shows, on the canvas in the player's language, that
    // progress could not be saved while its store holds unsaved values.
    MirthwickStorage.install(function (what, error) {
      console.error('mirthwick: the stored data could not be ' + (what === 'read' ? 'read' : 'written') + ' (' + error + ')');
    }, MirthwickLock.held);
    var takeOverNow = false;
    try {
      takeOverNow = sessionStorage.getItem(TAKE_OVER) === '1';
      sessionStorage.removeItem(TAKE_OVER);
    } catch (e) { /* no session storage: ask */ }
    MirthwickLock.acquire({
      onBusy: function (takeOver) {
        if (takeOverNow) {
          takeOver();
          return;
        }
        showScreen('elsewhere', text.elsewhere, text.playHere, function () {
          showScreen('starting', text.starting + '…');
          takeOver();
        });
      },
      onTakeOver: function () {
        if (!gameStarted) {
          // Nothing written yet: the game never starts here.
          handedOver = true;
          MirthwickLock.release();
          showScreen('movedAway', text.movedAway, text.playHere, playHereAfterReload);
          return;
        }
        Module._mirthwick_stop();
        if (Module.mirthwickWake) Module.mirthwickWake();
      },
    }).then(function () {
      hideScreen();
      MirthwickStorage.askToPersist();
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      FS.syncfs(true, function (err) {
        if (handedOver) return;
        if (err) console.error('mirthwick: starting without the stored data');
        removeRunDependency('mirthwick-data');
      });
    });
  }

  // The game's last write has reached the storage (or given up): the lock goes.
  function finalWriteThen(next) {
    FS.syncfs(false, function () {
      MirthwickLock.release();
      next();
    });
  }

  // --- Leaving: the page keeps one history entry of its own in front of
  // the page it was opened on; the browser's back there is the game's back
  // key. Once the player quits, that entry goes, so the next back leaves.
  var gameOver = false;
  history.pushState({ mirthwick: true }, '');
  window.addEventListener('popstate', function () {
    if (gameOver) return;
    history.pushState({ mirthwick: true }, '');
    if (window.Module && window.Module._mirthwick_back) window.Module._mirthwick_back();
  });
  // Goes back past the page's own entry, then `then` (once the browser is there).
  function leaveOwnEntry(then) {
    if (!(history.state && history.state.mirthwick)) {
      then();
      return;
    }
    var done = false;
    function arrived() {
      if (done) return;
      done = true;
      window.removeEventListener('popstate', arrived);
      then();
    }
    window.addEventListener('popstate', arrived);
    setTimeout(arrived, 1000);
    history.back();
  }
  function installedApp() {
    return ['fullscreen', 'standalone'].some(function (mode) {
      return window.matchMedia && window.matchMedia('(display-mode: ' + mode + ')').matches;
    });
  }

  function gameEnded(reason) {
    gameOver = true;
    if (reason === 'failed') {
      finalWriteThen(function () { fail('the game could not start'); });
      return;
    }
    if (reason === 'stopped') {
      finalWriteThen(function () { showScreen('movedAway', text.movedAway, text.playHere, playHereAfterReload); });
      return;
    }
    finalWriteThen(function () {
      leaveOwnEntry(function () {
        // An installed app closes its window where the browser lets a page do that.
        if (installedApp()) window.close();
        showScreen('thanks', text.thanks, text.playAgain, function () { location.replace(addressToPlay()); });
      });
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
    }).then(function (body) {
      FS.mkdir('/scripts');
      FS.writeFile('/scripts/' + name, body);
      args.push('--script', '/scripts/' + name);
    }).catch(function (err) {
      args.push('--script-error', 'the script ' + scriptUrl + ' could not be fetched (' + err.message + ')');
    }).finally(function () {
      removeRunDependency('mirthwick-script');
    });
  }

  // Emscripten's loader reports "Downloading data... (done/total)"; the bar shows it.
  function loaderStatus(status) {
    var counts = /\((\d+)\/(\d+)\)/.exec(status || '');
    if (counts && Number(counts[2]) > 0) showProgress(text.loading, Number(counts[1]) / Number(counts[2]));
    else if (status) showProgress(text.starting, 1);
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    mirthwickHost: window.mirthwickHostBridge,
    preRun: [takeLockAndReadData, fetchScript],
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    setStatus: loaderStatus,
    onRuntimeInitialized: function () { gameStarted = true; },
    onFirstFrame: function () { progress.style.display = 'none'; },
    onGameEnd: gameEnded,
    onAbort: function (what) {
      MirthwickLock.release();  // nothing more will be written here
      fail('the game stopped (' + what + ')');
    },
  };

  // Touches are the game's alone: no scrolling, zooming, or the mouse events
  // a browser makes up after a tap (the game would see the tap twice).
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    canvas.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });

  function loadGame() {
    var script = document.createElement('script');
    script.src = 'mirthwick.js';
    script.async = true;
    document.body.appendChild(script);
  }

  // The first visit downloads through the service worker, which keeps what
  // it downloads: the game loads once it has taken the page over (from its
  // cache, so nothing large comes twice), the bar showing the download.
  // Without a service worker, or when it fails or stalls, the game loads
  // from the network.
  function startWithServiceWorker() {
    var workers = navigator.serviceWorker;
    var waiting = !workers.controller;
    var stall = null;
    function go() {
      if (!waiting) return;
      waiting = false;
      clearTimeout(stall);
      loadGame();
    }
    function stalledAfter(ms) {
      clearTimeout(stall);
      stall = setTimeout(function () {
        console.warn('mirthwick: the offline copy stalled; loading from the network');
        go();
      }, ms);
    }
    workers.addEventListener('message', function (event) {
      var message = event.data || {};
      if (message.mirthwick === 'progress' && waiting) {
        showProgress(text.loading, message.total ? message.loaded / message.total : 0);
        stalledAfter(10000);
      } else if (message.mirthwick === 'failed') {
        console.warn('mirthwick: no offline copy (' + message.error + ')');
        notice('noOffline');
        go();
      }
    });
    workers.startMessages();
    workers.addEventListener('controllerchange', go);
    if (waiting) stalledAfter(10000);
    else loadGame();
    // A page already served by the worker asks for a new build at once (the
    // browser's own check may come much later): it downloads in the
    // background and the next launch runs it.
    workers.register('sw.js', { updateViaCache: 'none' }).then(function (registration) {
      if (!waiting) return registration.update();
      return undefined;
    }).catch(function (err) {
      console.warn('mirthwick: no offline copy (' + err + ')');
      go();
    });
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') startWithServiceWorker();
  else loadGame();
})();
