// One tab at a time plays: the tab that plays holds the data lock for the
// origin from before it reads the stored data until its game has stopped and
// its last write reached the storage. Each tab reads the stored data once and
// later writes its whole folder, so two playing tabs would wipe each other's
// progress; storage.js writes only while this tab holds the lock.
//
//   MirthwickLock.acquire({ onBusy, onTakeOver }) -> Promise (held)
//     onBusy(takeOver): the lock is another tab's; takeOver() asks that tab
//       to stop and waits for the lock (the promise resolves then).
//     onTakeOver(): another tab asked for the game, or took the lock from a
//       tab that did not answer: stop, then call release().
//   MirthwickLock.release()
//   MirthwickLock.held() -> true while this tab may write
//
// The Web Locks API where the browser has it; else a record in localStorage
// that its holder renews every second (a tab that closes without a word
// leaves a record that goes stale). Requests to stop go over a
// BroadcastChannel (else a localStorage event). A tab that does not answer
// within 5 s (frozen in the background) loses the lock all the same.
(function () {
  'use strict';

  var NAME = 'mirthwick-data';
  var RECORD = 'mirthwick-data-lock';
  var RENEW_MS = 1000;
  var STALE_MS = 3500;
  var ANSWER_MS = 5000;
  var me = Math.random().toString(36).slice(2) + Date.now().toString(36);
  var releaseHeld = null;
  var onTakeOver = null;
  var stillMine = function () { return releaseHeld !== null; };

  // Asking the holder to stop.
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(NAME) : null;
  function ask() {
    if (channel) {
      channel.postMessage({ stop: me });
    } else {
      try { localStorage.setItem(RECORD + '-stop', me + ' ' + Date.now()); } catch (e) { /* no storage: no lock */ }
    }
  }
  function stopPlaying() {
    if (!onTakeOver) return;
    var handler = onTakeOver;
    onTakeOver = null;
    handler();
  }
  function asked() { if (releaseHeld) stopPlaying(); }
  if (channel) channel.onmessage = function (event) { if (event.data && event.data.stop !== me) asked(); };
  window.addEventListener('storage', function (event) { if (event.key === RECORD + '-stop') asked(); });

  function release() {
    var held = releaseHeld;
    releaseHeld = null;
    if (held) held();
  }

  // --- Web Locks: the lock is held while the promise given to it is pending.
  function withWebLocks(options, resolve) {
    function hold() {
      return new Promise(function (done) {
        releaseHeld = done;
        resolve();
      });
    }
    // Taken by another tab (steal): this one may write no more, and stops.
    function lost(error) {
      if (!error || error.name !== 'AbortError') return;
      releaseHeld = null;
      stopPlaying();
    }
    navigator.locks.request(NAME, { ifAvailable: true }, function (lock) {
      if (lock) return hold();
      options.onBusy(function takeOver() {
        ask();
        var waiting = new AbortController();
        navigator.locks.request(NAME, { signal: waiting.signal }, hold).catch(function (error) {
          if (!waiting.signal.aborted) lost(error);  // stolen later, not given up below
        });
        setTimeout(function () {
          if (releaseHeld) return;
          waiting.abort();
          console.warn('mirthwick: the other tab did not answer; taking the game over');
          navigator.locks.request(NAME, { steal: true }, hold).catch(lost);
        }, ANSWER_MS);
      });
      return undefined;
    }).catch(lost);
  }

  // --- Fallback: a record in localStorage, renewed while held.
  function readRecord() {
    try {
      var record = JSON.parse(localStorage.getItem(RECORD) || 'null');
      return record && typeof record.id === 'string' && typeof record.at === 'number' ? record : null;
    } catch (e) {
      return null;
    }
  }
  function freeForMe() {
    var record = readRecord();
    return !record || record.id === me || Date.now() - record.at > STALE_MS;
  }
  function withRecord(options, resolve) {
    try {
      localStorage.getItem(RECORD);
    } catch (e) {
      // No storage to share between tabs: nothing to guard either.
      stillMine = function () { return true; };
      resolve();
      return;
    }
    function take() {
      var renew = function () {
        var record = readRecord();
        if (record && record.id !== me) {
          // Another tab took it while this one slept (a hidden tab's timers slow down).
          clearInterval(timer);
          releaseHeld = null;
          stopPlaying();
          return;
        }
        localStorage.setItem(RECORD, JSON.stringify({ id: me, at: Date.now() }));
      };
      localStorage.setItem(RECORD, JSON.stringify({ id: me, at: Date.now() }));
      var timer = setInterval(renew, RENEW_MS);
      document.addEventListener('visibilitychange', function () { if (releaseHeld) renew(); });
      var drop = function () {
        clearInterval(timer);
        var record = readRecord();
        if (record && record.id === me) localStorage.removeItem(RECORD);
      };
      window.addEventListener('pagehide', function () { if (releaseHeld) release(); });
      releaseHeld = drop;
      stillMine = function () {
        var record = readRecord();
        return releaseHeld !== null && !!record && record.id === me;
      };
      resolve();
    }
    if (freeForMe()) {
      take();
      return;
    }
    options.onBusy(function takeOver() {
      ask();
      var started = Date.now();
      var poll = setInterval(function () {
        var record = readRecord();
        // A tab that does not answer keeps renewing (its timers run) or
        // not (frozen); after the wait its record counts as stale.
        if (!freeForMe() && !(record && Date.now() - started > ANSWER_MS)) return;
        clearInterval(poll);
        take();
      }, 100);
    });
  }

  window.MirthwickLock = {
    acquire: function (options) {
      onTakeOver = options.onTakeOver;
      return new Promise(function (resolve) {
        if (navigator.locks && typeof navigator.locks.request === 'function') {
          withWebLocks(options, resolve);
        } else {
          withRecord(options, resolve);
        }
      });
    },
    release: release,
    held: function () { return stillMine(); },
  };
})();
