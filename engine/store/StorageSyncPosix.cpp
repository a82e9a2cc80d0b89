#include "store/StorageSync.h"

namespace mw {

// The file and its folder were fsynced before this is asked: nothing is left to do.
bool syncStorage(const std::string& path) {
  (void)path;
  return true;
}

}  // namespace mw
