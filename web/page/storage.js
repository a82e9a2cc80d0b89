// The data folder's copies to and from IndexedDB (Emscripten's IDBFS), made
// safe to wait on: every copy ends within a time limit, and a transaction
// the browser aborts (a full quota arrives as an abort, not as an error) or
// a database it refuses ends the copy with an error instead of never. The
// game then plays from memory; the page says once that progress cannot be
// kept, and the next copy that works stores everything again.
//
//   MirthwickStorage.install(onFault, mayWrite)  (before the first copy)
//     onFault(what, error): a copy failed ('read' or 'write')
//     mayWrite(): false once another tab plays (its writes only are kept)
//   MirthwickStorage.askToPersist()    (once: keep the data when space runs short)
(function () {
  'use strict';

  // Reading at start holds up the first frame; a write holds up the frame
  // that saves. A copy takes tens of milliseconds when storage works.
  var READ_LIMIT_MS = 1500;
  var WRITE_LIMIT_MS = 3000;

  function install(onFault, mayWrite) {
    var inFlight = [];
    // A failed read leaves the folder empty, so writing it back would wipe
    // what is stored: after one, nothing is written until the next start.
    var readFailed = false;

    function failAll(error) {
      inFlight.slice().forEach(function (finish) { finish(error); });
    }

    // Both FS.syncfs and an fsync (Asyncify) come here for the data folder.
    var syncfs = IDBFS.syncfs;
    IDBFS.syncfs = function (mount, populate, callback) {
      var what = populate ? 'read' : 'write';
      var finished = false;
      var timer = null;
      function finish(error) {
        if (finished) return;
        finished = true;
        clearTimeout(timer);
        inFlight.splice(inFlight.indexOf(finish), 1);
        if (error) {
          if (populate) readFailed = true;
          onFault(what, error);
        }
        callback(error || null);
      }
      if (!populate && !mayWrite()) {
        console.warn('mirthwick: another tab plays now; this one writes nothing');
        callback(new Error('another tab holds the data'));
        return;
      }
      inFlight.push(finish);
      if (!populate && readFailed) {
        finish(new Error('the stored data could not be read at start, so it is not written over'));
        return;
      }
      var limit = populate ? READ_LIMIT_MS : WRITE_LIMIT_MS;
      timer = setTimeout(function () { finish(new Error('no answer within ' + limit + ' ms')); }, limit);
      try {
        syncfs.call(IDBFS, mount, populate, function (error) { finish(error || null); });
      } catch (error) {
        finish(error);
      }
    };

    // Every database connection IDBFS opens: a refusal without an error
    // object becomes one, and each transaction's abort or error ends the
    // copies under way (IDBFS itself waits for "complete" after an abort).
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      getDB.call(IDBFS, name, function (error, db) {
        if (error || !db) {
          delete IDBFS.dbs[name];
          callback(error || new Error('IndexedDB refused'));
          return;
        }
        if (!db.mirthwickWatched) watch(name, db);
        callback(null, db);
      });
    };

    function watch(name, db) {
      db.mirthwickWatched = true;
      var transaction = db.transaction;
      db.transaction = function () {
        var t;
        try {
          t = transaction.apply(db, arguments);
        } catch (error) {
          // A connection the browser closed: open a new one next time.
          delete IDBFS.dbs[name];
          failAll(error);
          throw error;
        }
        var fail = function (event) {
          failAll(t.error || (event.target && event.target.error) || new Error('the transaction was aborted'));
        };
        t.addEventListener('abort', fail);
        t.addEventListener('error', fail);
        return t;
      };
      db.addEventListener('close', function () { delete IDBFS.dbs[name]; });
    }
  }

  // Asks the browser once to keep the data when the device runs short of
  // space (a phone may otherwise evict it).
  var asked = false;
  function askToPersist() {
    if (asked) return;
    asked = true;
    var storage = navigator.storage;
    if (!storage || typeof storage.persist !== 'function') return;
    Promise.resolve(typeof storage.persisted === 'function' ? storage.persisted() : false).then(function (kept) {
      return kept || storage.persist();
    }).catch(function (error) {
      console.warn('mirthwick: persistent storage not granted (' + error + ')');
    });
  }

  window.MirthwickStorage = { install: install, askToPersist: askToPersist };
})();
