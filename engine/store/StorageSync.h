#pragma once
// The platform's last step of a durable write. On a POSIX disk the store's
// fsyncs already made the file durable; in the browser the files live in
// memory until they are copied to the page's persistent storage (IndexedDB),
// so a write counts as done only after that copy. One implementation per
// platform, chosen by the build.
#include <string>

namespace mw {

// Makes the file just written at `path` survive the process (a closed tab, a
// reload). False when the platform refused; the caller keeps the values in
// memory and retries on its next write.
bool syncStorage(const std::string& path);

}  // namespace mw
