#pragma once
// The HTTP client's transports (HttpClient::Transport) a worker-thread build has.
#include <memory>

#include "net/HttpClient.h"

namespace mw {

// libcurl (not in a library built without it).
std::unique_ptr<HttpClient::Transport> createCurlHttpTransport();
// The Java host's HTTP stack through JNI (com.quorvane.mirthwick.lib.MirthwickHttp);
// without a VM or that class, every exchange fails with one log line.
std::unique_ptr<HttpClient::Transport> createJavaHttpTransport();
// The build's own: libcurl, or Java in a library built without libcurl.
std::unique_ptr<HttpClient::Transport> createBuiltInHttpTransport();

}  // namespace mw
