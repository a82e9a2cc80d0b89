/*
 * Holds back a music track whose local file is empty, has the page's JavaScript fetch it, and
 * hands it to the inner backend once its bytes are written. playMusic records the wanted track in
 * waiting_, poll reads the fetch's state and starts it, and stopMusic, end or another playMusic
 * drops the wish. While waiting_ is set, pauseMusic and resumeMusic only change a flag that poll
 * applies.
 */
#include "WebLazyMusic.h"

#include <emscripten.h>
#include <sys/stat.h>

#include "core/Log.h"

namespace mw {
namespace {

// Starts fetching music/ASSET beside the page into PATH (once per track):
// Module.mirthwickMusic[ASSET] is then 'loading', 'ready' or 'failed'.
EM_JS(void, mwFetchMusic, (const char* assetText, const char* pathText), {
  var asset = UTF8ToString(assetText);
  var path = UTF8ToString(pathText);
  var tracks = Module['mirthwickMusic'] = Module['mirthwickMusic'] || {};
  if (tracks[asset] === 'loading' || tracks[asset] === 'ready') return;
  tracks[asset] = 'loading';
  fetch('music/' + asset).then(function(response) {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    return response.arrayBuffer();
  }).then(function(bytes) {
    // Written before the state becomes 'ready', so poll cannot start the track ahead of its bytes;
    // a failed write ends in 'failed' through the catch.
    FS.writeFile(path, new Uint8Array(bytes));
    tracks[asset] = 'ready';
  }).catch(function(error) {
    console.warn('mirthwick: the music ' + asset + ' could not be fetched (' + error.message + ')');
    tracks[asset] = 'failed';
  });
});

// 0 still loading, 1 arrived, 2 failed.
EM_JS(int, mwMusicState, (const char* assetText), {
  var tracks = Module['mirthwickMusic'] || {};
  var state = tracks[UTF8ToString(assetText)];
  return state === 'ready' ? 1 : state === 'failed' ? 2 : 0;
});

}  // namespace

WebLazyMusic::WebLazyMusic(std::unique_ptr<AudioBackend> inner, std::string assetsDir)
    : inner_(std::move(inner)), assetsDir_(std::move(assetsDir)) {}

bool WebLazyMusic::playMusic(const std::string& asset, bool loop) {
  waiting_.clear();
  const std::string path = assetsDir_ + "/" + asset;
  struct stat st;
  // Only a file that exists with size 0 is fetched; a missing one goes to the inner backend too.
  if (::stat(path.c_str(), &st) != 0 || st.st_size > 0) return inner_->playMusic(asset, loop);
  // The empty stand-in: fetch the track and play it when it is here.
  waiting_ = asset;
  waitingLoop_ = loop;
  waitingPaused_ = false;
  // A track already loading is not fetched twice, while one marked 'failed' is tried again.
  mwFetchMusic(asset.c_str(), path.c_str());
  return true;
}

void WebLazyMusic::poll() {
  if (waiting_.empty()) return;
  const int state = mwMusicState(waiting_.c_str());
  if (state == 0) return;
  const std::string asset = waiting_;
  waiting_.clear();
  if (state == 2) {
    log("WebLazyMusic: %s did not arrive; the game plays on without it", asset.c_str());
    return;
  }
  // A pause during the wait reached only the flag, so it is passed on here, after a successful
  // start.
  if (inner_->playMusic(asset, waitingLoop_) && waitingPaused_) inner_->pauseMusic();
}

void WebLazyMusic::stopMusic(bool releaseData) {
  // The fetch itself runs on and still fills the file, so a later playMusic can find it there.
  waiting_.clear();
  inner_->stopMusic(releaseData);
}

void WebLazyMusic::pauseMusic() {
  if (!waiting_.empty()) {
    waitingPaused_ = true;
    return;
  }
  inner_->pauseMusic();
}

void WebLazyMusic::resumeMusic() {
  if (!waiting_.empty()) {
    waitingPaused_ = false;
    return;
  }
  inner_->resumeMusic();
}

void WebLazyMusic::end() {
  waiting_.clear();
  inner_->end();
}

}  // namespace mw
