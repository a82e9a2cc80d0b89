// The engine's HTTP client in a browser page, for web/tests/http.test.js:
// each argument is a URL fetched with a GET through the client (the browser's
// fetch transport); each answer is one console line
// "http-probe URL succeed=0|1 code=N bytes=N", then "http-probe done".
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "core/Engine.h"
#include "core/Ref.h"
#include "net/HttpClient.h"

int main(int argc, char** argv) {
  mw::Engine::create();
  mw::HttpClient* client = mw::HttpClient::getInstance();
  for (int i = 1; i < argc; ++i) {
    const std::string url = argv[i];
    mw::HttpRequest* request = mw::HttpRequest::create();
    request->setUrl(url);
    request->setTag("probe");
    request->setResponseCallback(nullptr, [url](mw::HttpClient*, mw::HttpResponse* response) {
      std::printf("http-probe %s succeed=%d code=%ld bytes=%zu\n", url.c_str(), response->isSucceed() ? 1 : 0,
                  response->getResponseCode(), response->getResponseData().size());
    });
    client->send(request);
  }
  mw::AutoreleasePool::shared().drain();
  // The fetch callbacks run while the page has its turn.
  while (client->pendingCount() > 0) {
    emscripten_sleep(10);
    client->dispatchResponses();
  }
  std::printf("http-probe done\n");
  mw::Engine::destroy();
  return 0;
}
