// Fuzz target: the analytics settings file of the desktop program. Any file
// is either taken (with three texts and an http(s) address) or refused with
// one log line and nothing configured.
//
// A file that is taken starts an upload to the address it names. The target
// sends every such request to a closed port on this machine through a proxy
// setting (libcurl honours ALL_PROXY), so fuzzing never reaches the network.
#include <cstdlib>
#include <string>

#include "AnalyticsConfig.h"
#include "FuzzTarget.h"
#include "core/Log.h"
#include "core/Ref.h"
#include "net/HttpClient.h"
#include "platform/FileUtils.h"
#include "qvAnalysis.h"
#include "qvDataVector.h"
#include "store/KeyValueStore.h"

namespace {

int g_logLines = 0;

bool setUp() {
  ::setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
  ::setenv("all_proxy", "http://127.0.0.1:9", 1);
  ::setenv("http_proxy", "http://127.0.0.1:9", 1);
  ::setenv("HTTPS_PROXY", "http://127.0.0.1:9", 1);
  ::setenv("https_proxy", "http://127.0.0.1:9", 1);
  ::unsetenv("NO_PROXY");
  ::unsetenv("no_proxy");
  mw::FileUtils::shared().setWritablePath(mwfuzz::scratchDir());
  mw::setLogSink([](const std::string&) { ++g_logLines; });
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = setUp();
  (void)ready;
  std::string text(reinterpret_cast<const char*>(data), size);
  mwfuzz::clearScratch();
  const std::string path = mwfuzz::scratchDir() + "/analytics.json";
  mwfuzz::writeFileOrDie(path, text);

  g_logLines = 0;
  const bool taken = configureAnalyticsFromFile(path);
  if (taken) {
    const std::string url = qvAnalysis::sharedqvAnalysis()->getQvSeverURL();
    FUZZ_CHECK(url.compare(0, 7, "http://") == 0 || url.compare(0, 8, "https://") == 0);
  } else {
    FUZZ_CHECK(g_logLines == 1);
    FUZZ_CHECK(qvAnalysis::sharedqvAnalysis()->getQvSeverURL().empty());
  }

  mw::HttpClient::destroyInstance();
  mw::AutoreleasePool::shared().drain();  // the request the upload made, as a frame would
  qvDataVector::purgeqvDataVector();
  qvAnalysis::purgeqvAnalysis();
  qvAnalysis::clearDeploymentSettings();
  mw::KeyValueStore::purgeShared();
  return 0;
}
