// One tab at a time plays: the tab that plays holds the data lock for the
// origin from before it reads the stored data until its game has stopped and
// its last write reached the storage. Each tab reads the stored data once and
// later writes its whole folder, so two playing tabs would wipe each other's
// progress.
//
//   MirthwickLock.acquire({ onBusy, onTakeOver }) -> Promise (held)
//     onBusy(takeOver): the lock is another tab's; takeOver() asks that tab
//       to stop and waits for the lock (the promise resolves then).
//     onTakeOver(release): another tab asks for the game; stop, then call release().
//   MirthwickLock.release()
//
// The Web Locks API where the browser has it; else a record in localStorage
// that its holder renews every second (a tab that closes without a word
// leaves a record that goes stale). Requests to stop go over a
// BroadcastChannel (else a localStorage event).
(function () {
  'use strict';

  var NAME = 'mirthwick-data';
  var RECORD = 'mirthwick-data-lock';
  var RENEW_MS = 1000;
  var STALE_MS = 3500;
  var me = Math.random().toString(36).slice(2) + Date.now().toString(36);
  var releaseHeld = null;
  var onTakeOver = null;

  // Asking the holder to stop.
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(NAME) : null;
  function ask() {
    if (channel) {
      channel.postMessage({ stop: me });
    } else {
      try { localStorage.setItem(RECORD + '-stop', me + ' ' + Date.now()); } catch (e) { /* no storage: no lock */ }
    }
  }
  function asked() {
    if (!releaseHeld || !onTakeOver) return;
    var handler = onTakeOver;
    onTakeOver = null;
    handler(release);
  }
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
    navigator.locks.request(NAME, { ifAvailable: true }, function (lock) {
      if (lock) return hold();
      options.onBusy(function takeOver() {
        ask();
        navigator.locks.request(NAME, hold);
      });
      return undefined;
    });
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
      resolve();  // no storage to share between tabs: nothing to guard either
      return;
    }
    function take() {
      var write = function () { localStorage.setItem(RECORD, JSON.stringify({ id: me, at: Date.now() })); };
      write();
      var timer = setInterval(write, RENEW_MS);
      var drop = function () {
        clearInterval(timer);
        var record = readRecord();
        if (record && record.id === me) localStorage.removeItem(RECORD);
      };
      window.addEventListener('pagehide', drop);
      releaseHeld = drop;
      resolve();
    }
    if (freeForMe()) {
      take();
      return;
    }
    options.onBusy(function takeOver() {
      ask();
      var poll = setInterval(function () {
        if (!freeForMe()) return;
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
  };
})();
