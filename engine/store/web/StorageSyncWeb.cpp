// The data folder is Emscripten's IDBFS: files live in memory and reach the
// page's IndexedDB only through FS.syncfs. The write waits for that copy
// (Asyncify suspends the frame without blocking the browser), so a write the
// game sees succeed is one a reload or a closed tab keeps.
#include <emscripten.h>

#include "core/Log.h"
#include "store/StorageSync.h"

namespace {

// 1 when `path` lies on an IndexedDB mount (the page's data folder); node's
// own file system (the unit suites) or a memory folder needs no copy.
EM_JS(int, mwOnIndexedDb, (const char* path), {
  try {
    var node = FS.lookupPath(UTF8ToString(path)).node;
    return typeof IDBFS !== 'undefined' && node.mount && node.mount.type === IDBFS ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// 1 when the copy to IndexedDB finished, 0 when it failed (the page logs why).
EM_ASYNC_JS(int, mwSyncToIndexedDb, (), {
  return await new Promise(function(resolve) {
    FS.syncfs(false, function(err) {
      if (err) console.error('mirthwick: storage sync failed: ' + err);
      resolve(err ? 0 : 1);
    });
  });
});

}  // namespace

namespace mw {

bool syncStorage(const std::string& path) {
  if (mwOnIndexedDb(path.c_str()) != 1 || mwSyncToIndexedDb() == 1) return true;
  log("KeyValueStore: could not copy %s to the browser's storage", path.c_str());
  return false;
}

}  // namespace mw
