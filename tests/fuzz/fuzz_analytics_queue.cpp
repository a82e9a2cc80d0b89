// Fuzz target: a stored analytics queue, as the client finds it in the store
// at start-up (plain, and scrambled as with the encoding flag on). Whatever
// the stored text, the client starts, and from then on its own writing round
// trips: a record pushed over the loaded queue keeps the loaded records (and
// their numbers), a restart reads back exactly the queue that was written,
// and a confirmed removal of the pushed record leaves the loaded records. The
// upload body made from the queues' texts is the writer's text of the
// envelope built as a tree.
#include <json/value.h>

#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "platform/FileUtils.h"
#include "qvAnalysis.h"
#include "qvDataVector.h"
#include "store/KeyValueStore.h"

namespace {

constexpr int kQueue = qvDataVector::kShareInfo;

void restartClient() {
  qvDataVector::purgeqvDataVector();
  qvAnalysis::purgeqvAnalysis();
  mw::KeyValueStore::purgeShared();
}

qvDataVector* startClient(bool encoded) {
  qvAnalysis::sharedqvAnalysis()->setQvFlag(encoded);
  return qvDataVector::sharedqvDataVector();
}

bool bodyIsTheWritersText() {
  qvAnalysis* client = qvAnalysis::sharedqvAnalysis();
  Json::Value envelope(Json::objectValue);
  envelope[client->qvMD5Encode("POST_INFO")] = client->get_post_info(1700000000);
  envelope[client->qvMD5Encode("POST_DATA")] = client->get_post_data();
  return client->get_post_body(1700000000) == qvAnalysis::writeBody(envelope);
}

void checkStoredQueue(const std::string& text, bool encoded) {
  restartClient();
  mwfuzz::clearScratch();
  qvAnalysis::sharedqvAnalysis()->setQvFlag(encoded);
  qvAnalysis::sharedqvAnalysis()->savedataToLocal(qvDataVector::queueName(kQueue), text);
  restartClient();

  qvDataVector* queues = startClient(encoded);
  const Json::Value loaded = queues->getQueue(kQueue);
  const std::vector<uint64_t> loadedIds = queues->getRecordIds(kQueue);
  FUZZ_CHECK(loaded.isNull() || loaded.isArray());
  FUZZ_CHECK(loadedIds.size() == loaded.size());

  FUZZ_CHECK(bodyIsTheWritersText());

  queues->push_vector_share_info("caf\xc3\xa9 \xe4\xb8\xad", "3", "Level3Layer", "1700000000");
  const Json::Value pushed = queues->getQueue(kQueue);
  const std::vector<uint64_t> pushedIds = queues->getRecordIds(kQueue);
  FUZZ_CHECK(pushed.isArray() && pushed.size() == loaded.size() + 1);
  FUZZ_CHECK(pushedIds.size() == pushed.size());
  FUZZ_CHECK(bodyIsTheWritersText());
  for (Json::ArrayIndex i = 0; i < loaded.size(); ++i) {
    FUZZ_CHECK(pushed[i] == loaded[i]);
    FUZZ_CHECK(pushedIds[i] == loadedIds[i]);
  }

  restartClient();
  queues = startClient(encoded);
  FUZZ_CHECK(queues->getQueue(kQueue) == pushed);
  const std::vector<uint64_t> reloadedIds = queues->getRecordIds(kQueue);
  queues->removeRecords(kQueue, {reloadedIds.back()});
  const Json::Value& left = queues->getQueue(kQueue);
  FUZZ_CHECK(left.size() == loaded.size());
  for (Json::ArrayIndex i = 0; i < loaded.size(); ++i) FUZZ_CHECK(left[i] == loaded[i]);

  restartClient();
  queues = startClient(encoded);
  FUZZ_CHECK(queues->getQueue(kQueue).size() == loaded.size());
  for (Json::ArrayIndex i = 0; i < loaded.size(); ++i) FUZZ_CHECK(queues->getQueue(kQueue)[i] == loaded[i]);
  restartClient();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mwfuzz::quietLog();
  static const bool ready = (mw::FileUtils::shared().setWritablePath(mwfuzz::scratchDir()), true);
  (void)ready;
  std::string text(reinterpret_cast<const char*>(data), size);
  checkStoredQueue(text, false);
  checkStoredQueue(text, true);
  return 0;
}
