#include "qvDataVector.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "MD5.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "qvUtf8.h"
#include "store/KeyValueStore.h"

namespace {

// Record numbers are unique in the process, across instances: an upload
// carried over a purge of the queues can never match a record loaded after it.
uint64_t g_nextRecordId = 1;

// The shared client's coding, kept by the engine beside the client.
struct RegisteredCoding {
  qvCoding* coding = nullptr;
};

RegisteredCoding* registeredCoding(bool make) {
  mw::Engine* engine = make ? &mw::Engine::current() : mw::Engine::currentIfExists();
  if (!engine) return nullptr;
  if (auto* registered = engine->find<RegisteredCoding>()) return registered;
  if (!make) return nullptr;
  auto* registered = new RegisteredCoding();
  engine->own<RegisteredCoding>(registered, [](RegisteredCoding* r) { delete r; });
  return registered;
}

qvCoding& coding() {
  if (RegisteredCoding* registered = registeredCoding(false)) {
    if (registered->coding) return *registered->coding;
  }
  // What a fresh client would do: it has no state the queues change.
  static qvCoding fresh;
  fresh = qvCoding();
  return fresh;
}

const char* const kQueueNames[qvDataVector::kQueueCount] = {
    "game_start", "levels_info", "items_info", "iap_info", "share_info", "coins_info", "hero_info"};

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Whether a record can go in before the closing bracket of this sound, non-empty
// stored array as our writer would put it: the text ends as the writer ends it,
// "]" and a line feed, and has no '/' (so no comment can hide that bracket).
bool appendable(const std::string& text) {
  return text.size() >= 4 && text[0] == '[' && text.compare(text.size() - 2, 2, "]\n") == 0 &&
         text.find('/') == std::string::npos;
}

}  // namespace

const char* qvDataVector::queueName(int queue) {
  return queue >= 0 && queue < kQueueCount ? kQueueNames[queue] : "";
}

qvDataVector::qvDataVector() = default;

void qvDataVector::setCoding(qvCoding* coding) { registeredCoding(true)->coding = coding; }

void qvDataVector::forgetCoding(const qvCoding* coding) {
  RegisteredCoding* registered = registeredCoding(false);
  if (registered && registered->coding == coding) registered->coding = nullptr;
}

qvDataVector* qvDataVector::sharedqvDataVector() {
  mw::Engine& engine = mw::Engine::current();
  if (auto* queues = engine.find<qvDataVector>()) return queues;
  auto* queues = new qvDataVector();
  engine.own<qvDataVector>(queues, [](qvDataVector* q) { q->release(); });
  for (int q = 0; q < kQueueCount; ++q) queues->queues_[q] = Json::Value();
  queues->init_game_start();
  queues->init_levels_info();
  queues->init_items_info();
  queues->init_iap_info();
  queues->init_share_info();
  queues->init_coins_info();
  queues->init_hero_info();
  return queues;
}

void qvDataVector::purgeqvDataVector() {
  mw::Engine* engine = mw::Engine::currentIfExists();
  qvDataVector* queues = engine ? engine->find<qvDataVector>() : nullptr;
  if (!queues) return;
  engine->disown<qvDataVector>();
  queues->release();
}

qvDataVector* qvDataVector::create() {
  auto* v = new qvDataVector();
  if (!v->init()) {
    delete v;
    return nullptr;
  }
  v->autorelease();
  return v;
}

bool qvDataVector::init() { return true; }

void qvDataVector::init_game_start() { loadQueue(kGameStart); }
void qvDataVector::init_levels_info() { loadQueue(kLevelsInfo); }
void qvDataVector::init_items_info() { loadQueue(kItemsInfo); }
void qvDataVector::init_iap_info() { loadQueue(kIapInfo); }
void qvDataVector::init_share_info() { loadQueue(kShareInfo); }
void qvDataVector::init_coins_info() { loadQueue(kCoinsInfo); }
void qvDataVector::init_hero_info() { loadQueue(kHeroInfo); }

void qvDataVector::push_vector_game_start(std::string start_time) {
  push(kGameStart, {{"start_time", std::move(start_time)}});
}

void qvDataVector::push_vector_levels_info(std::string start, std::string end, std::string flag, std::string level,
                                           std::string runtime) {
  const int64_t stp = coding().launchTime;
  push(kLevelsInfo, {{"level", std::move(level)},
                     {"start", std::move(start)},
                     {"end", std::move(end)},
                     {"flag", std::move(flag)},
                     {"runtime", std::move(runtime)},
                     {"stp", std::to_string(stp)}});
}

void qvDataVector::push_vector_items_info(std::string id, std::string num, std::string usetype, std::string level,
                                          std::string scene, std::string time) {
  push(kItemsInfo, {{"id", std::move(id)},
                    {"num", std::move(num)},
                    {"usetype", std::move(usetype)},
                    {"level", std::move(level)},
                    {"scene", std::move(scene)},
                    {"time", std::move(time)}});
}

void qvDataVector::push_vector_coins_info(std::string id, std::string num, std::string time) {
  push(kCoinsInfo, {{"id", std::move(id)}, {"num", std::move(num)}, {"time", std::move(time)}});
}

void qvDataVector::push_vector_iap_info(std::string items, std::string rec, std::string order_id,
                                        std::string trade_id, std::string results, std::string state,
                                        std::string money, std::string currency, std::string level,
                                        std::string scene, std::string time, std::string type) {
  push(kIapInfo, {{"items", std::move(items)},
                  {"rec", std::move(rec)},
                  {"order_id", std::move(order_id)},
                  {"trade_id", std::move(trade_id)},
                  {"results", std::move(results)},
                  {"state", std::move(state)},
                  {"money", std::move(money)},
                  {"currency", std::move(currency)},
                  {"level", std::move(level)},
                  {"scene", std::move(scene)},
                  {"time", std::move(time)},
                  {"type", std::move(type)}});
}

void qvDataVector::push_vector_share_info(std::string id, std::string level, std::string scene, std::string time) {
  push(kShareInfo,
       {{"id", std::move(id)}, {"level", std::move(level)}, {"scene", std::move(scene)}, {"time", std::move(time)}});
}

void qvDataVector::push_vector_hero_info(std::string id, std::string level, std::string state, std::string time) {
  push(kHeroInfo,
       {{"id", std::move(id)}, {"level", std::move(level)}, {"state", std::move(state)}, {"time", std::move(time)}});
}

void qvDataVector::savedataToLocal(const std::string& key, const std::string& text) {
  coding().savedataToLocal(key, text);
}

std::string qvDataVector::loadDataFromLocal(const std::string& key) {
  return coding().loadDataFromLocal(key);
}

bool qvDataVector::isHaveDataSaveFile() { return isHaveSaveFile(); }

std::string qvDataVector::qvToEncode(const std::string& text) {
  return coding().qvToEncode(text);
}

std::string qvDataVector::qvMD5Encode(const std::string& text) {
  return coding().qvMD5Encode(text);
}

const Json::Value& qvDataVector::getQueue(int queue) const {
  static const Json::Value kNull;
  return queue >= 0 && queue < kQueueCount ? queues_[queue] : kNull;
}

const std::vector<uint64_t>& qvDataVector::getRecordIds(int queue) const {
  static const std::vector<uint64_t> kNone;
  return queue >= 0 && queue < kQueueCount ? ids_[queue] : kNone;
}

std::string qvDataVector::writeStoredText(const Json::Value& queue) {
  // Compact: no indentation gives no spaces or line breaks; jsoncpp keeps
  // object members in byte order of their names.
  // emitUTF8: text (made valid UTF-8 when it was queued) is written as the
  // bytes it is, so storing, reading back and sending keep a record byte for
  // byte; escaping it instead would replace or drop bytes of some texts.
  static const std::unique_ptr<Json::StreamWriter> writer = [] {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
  }();
  std::ostringstream out;
  writer->write(queue, &out);
  out << '\n';
  return out.str();
}

bool qvDataVector::parseStoredText(const std::string& text, Json::Value& out) {
  out = Json::Value();
  if (isBlank(text)) return true;
  static const std::unique_ptr<Json::CharReader> reader = [] {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = false;  // a kept comment would be written back into the stored text
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
  }();
  std::string errors;
  bool ok = false;
  try {
    ok = reader->parse(text.data(), text.data() + text.size(), &out, &errors);
  } catch (const Json::Exception&) {
    // Text nested past the reader's depth limit: damage, and what was half
    // built is of no use.
    out = Json::Value();
    return false;
  }
  // What the reader built before an error is kept, but only an array can be
  // a queue: anything else would make the next append fail.
  if (!out.isNull() && !out.isArray()) {
    out = Json::Value();
    ok = false;
  }
  return ok;
}

void qvDataVector::loadQueue(int queue) {
  queues_[queue] = Json::Value();
  const std::string text = loadDataFromLocal(queueName(queue));
  // Damage is kept aside at once (and logged there), so it is on record even
  // when this run never writes the queue; the next write replaces it.
  const bool sound = parseStoredText(text, queues_[queue]);
  if (!sound) keepDamagedAside(queue);
  // Stored text is not always valid UTF-8 (an earlier release, a lone
  // surrogate escape, a byte damaged under a valid checksum): it is made so
  // once, here, as pushed text is, and a sound queue is written back so, so
  // that every upload decodes and store and memory agree.
  const bool cleaned = qvUtf8::makeValid(queues_[queue]);
  ids_[queue].clear();
  for (Json::ArrayIndex i = 0; i < queues_[queue].size(); ++i) ids_[queue].push_back(g_nextRecordId++);
  // Text a record can be appended to needs no rewrite of the whole queue on the
  // first push after a launch.
  const bool asWritten = sound && !cleaned && !queues_[queue].empty() && appendable(text);
  rememberStored(queue, sound, text, asWritten);
  if (sound && cleaned) store(queue);
}

void qvDataVector::rememberStored(int queue, bool known, std::string text, bool written) {
  storedKnown_[queue] = known;
  storedWritten_[queue] = known && written;
  // A plain store keeps the text itself: only its revision is remembered.
  const bool plain = !coding().flag;
  storedRevision_[queue] = plain ? mw::KeyValueStore::shared()->getRevision(queueName(queue)) : 0;
  storedText_[queue] = known && !plain ? std::move(text) : std::string();
}

const std::string* qvDataVector::storedNow(int queue) const {
  if (coding().flag) return nullptr;
  return mw::KeyValueStore::shared()->peekString(queueName(queue));
}

void qvDataVector::reloadForRewrite(int queue) {
  // A plain store tells by its revision whether the text is still the one
  // this object last read or wrote: no copy, no comparison.
  if (storedKnown_[queue] && storedRevision_[queue] != 0 && storedNow(queue) &&
      mw::KeyValueStore::shared()->getRevision(queueName(queue)) == storedRevision_[queue]) {
    return;
  }
  const std::string text = loadDataFromLocal(queueName(queue));
  // The store holds what this object last read or wrote: the queue in memory
  // is that text already, with its records' numbers. Only text changed under
  // it (another writer) is parsed again.
  if (storedKnown_[queue] && storedRevision_[queue] == 0 && text == storedText_[queue]) return;
  Json::Value stored;
  const bool sound = parseStoredText(text, stored);
  if (!sound) keepDamagedAside(queue);
  qvUtf8::makeValid(stored);  // as a loaded queue: the next write stores it so
  rememberStored(queue, sound, text, false);
  // If the store differs from memory, its records are taken as new ones: an
  // upload in flight then removes none of them.
  if (stored == queues_[queue] && ids_[queue].size() == stored.size()) return;
  queues_[queue] = std::move(stored);
  ids_[queue].clear();
  for (Json::ArrayIndex i = 0; i < queues_[queue].size(); ++i) ids_[queue].push_back(g_nextRecordId++);
}

std::string qvDataVector::storedKey(int queue) {
  return coding().flag ? MD5Hex(queueName(queue)) : std::string(queueName(queue));
}

void qvDataVector::keepDamagedAside(int queue) {
  mw::KeyValueStore* store = mw::KeyValueStore::shared();
  const std::string key = storedKey(queue);
  const std::string damaged = store->getStringForKey(key.c_str());
  std::string aside = key + ".damaged";
  for (int n = 2;; ++n) {
    const std::string kept = store->getStringForKey(aside.c_str());
    if (kept.empty()) break;
    if (kept == damaged) return;  // this very text is already kept (and was logged then)
    aside = key + ".damaged." + std::to_string(n);
  }
  store->setStringForKey(aside.c_str(), damaged);
  mw::log("analytics: stored queue \"%s\" (key \"%s\") is damaged; kept its text under \"%s\"", queueName(queue),
          key.c_str(), aside.c_str());
}

void qvDataVector::push(int queue, const std::vector<std::pair<const char*, std::string>>& fields) {
  reloadForRewrite(queue);
  Json::Value record(Json::objectValue);
  for (const auto& field : fields) {
    record[qvMD5Encode(field.first)] = Json::Value(qvToEncode(qvUtf8::makeValid(field.second)));
  }
  const bool appended = appendStored(queue, record);
  queues_[queue].append(std::move(record));
  ids_[queue].push_back(g_nextRecordId++);
  if (appended) return;
  std::string text = writeStoredText(queues_[queue]);
  if (queue == kLevelsInfo) mw::log("the level info is : %s", text.c_str());
  savedataToLocal(queueName(queue), text);
  rememberStored(queue, true, std::move(text), true);
}

bool qvDataVector::appendStored(int queue, const Json::Value& record) {
  // When the store holds our own writer's text of the queue, the record's text
  // goes in before its closing bracket, as the writer would put it (an array
  // is "[" and its elements joined by ","); otherwise the whole queue is written.
  if (!storedWritten_[queue] || queues_[queue].empty()) return false;
  std::string recordText = writeStoredText(record);
  recordText.pop_back();  // its line feed
  const std::string tail = "," + recordText + "]\n";
  if (const std::string* now = storedNow(queue)) {
    // A plain store: the tail goes into the store's own text, nothing else is copied.
    if (now->size() < 3 || now->compare(now->size() - 2, 2, "]\n") != 0) return false;
    mw::KeyValueStore* store = mw::KeyValueStore::shared();
    store->replaceStringTail(queueName(queue), now->size() - 2, tail);
    store->flush();
    if (queue == kLevelsInfo) mw::log("the level info is : %s", store->peekString(queueName(queue))->c_str());
    rememberStored(queue, true, std::string(), true);
    return true;
  }
  const std::string& before = storedText_[queue];
  if (before.size() < 3 || before.compare(before.size() - 2, 2, "]\n") != 0) return false;
  std::string text;
  text.reserve(before.size() + tail.size());
  text.append(before, 0, before.size() - 2);
  text += tail;
  if (queue == kLevelsInfo) mw::log("the level info is : %s", text.c_str());
  savedataToLocal(queueName(queue), text);
  rememberStored(queue, true, std::move(text), true);
  return true;
}

void qvDataVector::store(int queue) {
  std::string text;
  if (queues_[queue].empty()) {
    queues_[queue] = Json::Value();
  } else {
    text = writeStoredText(queues_[queue]);
  }
  savedataToLocal(queueName(queue), text);
  rememberStored(queue, true, std::move(text), true);
}

void qvDataVector::removeRecords(int queue, const std::vector<uint64_t>& ids) {
  if (queue < 0 || queue >= kQueueCount || ids.empty()) return;
  reloadForRewrite(queue);
  std::vector<uint64_t> carriedIds(ids);
  std::sort(carriedIds.begin(), carriedIds.end());
  Json::Value kept;
  std::vector<uint64_t> keptIds;
  bool removed = false;
  for (Json::ArrayIndex i = 0; i < queues_[queue].size(); ++i) {
    if (std::binary_search(carriedIds.begin(), carriedIds.end(), ids_[queue][i])) {
      removed = true;
      continue;
    }
    kept.append(queues_[queue][i]);
    keptIds.push_back(ids_[queue][i]);
  }
  if (!removed) return;
  queues_[queue] = std::move(kept);
  ids_[queue] = std::move(keptIds);
  store(queue);
}

void qvDataVector::clearQueue(int queue) {
  if (queue < 0 || queue >= kQueueCount) return;
  reloadForRewrite(queue);  // keeps damaged stored text aside before it is replaced
  queues_[queue] = Json::Value();
  ids_[queue].clear();
  store(queue);
}
