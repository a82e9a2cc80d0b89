#include "qvDataVector.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "MD5.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "qvJsonText.h"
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

// The offsets past each element of `queue` (an array) as the writer puts them
// in its text: "[", each element's text, joined by ",".
std::vector<size_t> elementEnds(const Json::Value& queue) {
  std::vector<size_t> ends;
  size_t pos = 1;
  for (const Json::Value& element : queue) {
    if (!ends.empty()) ++pos;
    pos += qvDataVector::writeStoredText(element).size() - 1;  // without its line feed
    ends.push_back(pos);
  }
  return ends;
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
  if (queue < 0 || queue >= kQueueCount) return kNull;
  // Another writer's text is read again first, as for every use of the queue.
  if (!storeUnchanged(queue)) const_cast<qvDataVector*>(this)->reloadForRewrite(queue);
  const Held& h = held_[queue];
  if (!h.treeMade) {
    h.tree = Json::Value();
    if (h.array) {
      const std::string_view t = text(queue);
      Json::CharReaderBuilder builder;
      const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
      std::string errors;
      reader->parse(t.data(), t.data() + t.size(), &h.tree, &errors);  // the writer's own text: sound
    }
    h.treeMade = true;
  }
  return h.tree;
}

const std::vector<uint64_t>& qvDataVector::getRecordIds(int queue) const {
  static const std::vector<uint64_t> kNone;
  return queue >= 0 && queue < kQueueCount ? held_[queue].ids : kNone;
}

std::string_view qvDataVector::queueText(int queue) {
  if (queue < 0 || queue >= kQueueCount) return {};
  if (!storeUnchanged(queue)) reloadForRewrite(queue);
  return held_[queue].array ? text(queue) : std::string_view();
}

std::string_view qvDataVector::text(int queue) const {
  const Held& h = held_[queue];
  if (!h.inStore) return h.own;
  const std::string* now = mw::KeyValueStore::shared()->peekString(queueName(queue));
  return now ? std::string_view(*now) : std::string_view();
}

bool qvDataVector::storeUnchanged(int queue) const {
  const Held& h = held_[queue];
  if (!h.inStore) return true;  // the held text is its own copy
  const mw::KeyValueStore* store = mw::KeyValueStore::shared();
  const std::string* now = store->peekString(queueName(queue));
  return now && now->size() == h.size && store->getRevision(queueName(queue)) == h.revision;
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
  held_[queue] = Held();
  readStored(queue, false, nullptr);
}

void qvDataVector::readStored(int queue, bool keepIds, std::string* given) {
  Held& h = held_[queue];
  const bool plain = !coding().flag;
  keepIds = keepIds && h.plain == plain;
  mw::KeyValueStore* store = mw::KeyValueStore::shared();
  const char* name = queueName(queue);
  h.treeMade = false;
  h.tree = Json::Value();
  std::vector<size_t> ends;
  bool same = false;  // the text read is the one held: its records keep their numbers
  std::string loaded;
  if (plain) {
    // The common case: the store holds the writer's text, used where it lies.
    const std::string* now = store->peekString(name);
    if (now && qvJsonText::scanQueue(*now, ends)) {
      same = keepIds && h.array && !h.inStore && h.own == *now;
      h.array = true;
      h.plain = true;
      h.inStore = true;
      std::string().swap(h.own);
      h.size = now->size();
      h.revision = store->getRevision(name);
      h.ends = std::move(ends);
      numberRecords(queue, same);
      return;
    }
    loaded = store->getStringForKey(name);
  } else {
    loaded = given ? std::move(*given) : loadDataFromLocal(name);
    h.revision = store->getRevision(storedKey(queue).c_str());
    if (qvJsonText::scanQueue(loaded, ends)) {
      same = keepIds && h.array && h.own == loaded;
      h.array = true;
      h.plain = false;
      h.inStore = false;
      h.own = std::move(loaded);
      h.size = h.own.size();
      h.storedIsOwn = true;
      h.ends = std::move(ends);
      numberRecords(queue, same);
      return;
    }
  }
  // The careful way: damage is kept aside at once (and logged there), so it is
  // on record even when this run never writes the queue; the next write
  // replaces it. Stored text is not always valid UTF-8 (an earlier release, a
  // lone surrogate escape, a byte damaged under a valid checksum): it is made
  // so once, here, as pushed text is, so that every upload decodes and store
  // and memory agree.
  Json::Value tree;
  const bool sound = parseStoredText(loaded, tree);
  if (!sound) keepDamagedAside(queue);
  qvUtf8::makeValid(tree);
  const bool array = tree.isArray();
  std::string written;
  if (array) {
    written = writeStoredText(tree);
    if (!qvJsonText::scanQueue(written, ends)) ends = elementEnds(tree);  // records not of strings only
  }
  same = keepIds && h.array == array && (!array || (!h.inStore && h.own == written));
  h.array = array;
  h.plain = plain;
  h.ends = std::move(ends);
  numberRecords(queue, same);
  if (sound && array && written != loaded) {
    // A sound queue is stored back in the writer's form.
    storeText(queue, std::move(written));
    return;
  }
  h.inStore = plain && sound && array;  // the store holds the writer's text already
  h.own = h.inStore ? std::string() : std::move(written);
  h.size = h.inStore ? loaded.size() : h.own.size();
  if (plain) h.revision = store->getRevision(name);
  h.storedIsOwn = !plain && sound && h.own == loaded;
}

void qvDataVector::numberRecords(int queue, bool keep) {
  Held& h = held_[queue];
  if (keep && h.ids.size() == h.ends.size()) return;
  h.ids.clear();
  h.ids.reserve(h.ends.size());
  for (size_t i = 0; i < h.ends.size(); ++i) h.ids.push_back(g_nextRecordId++);
}

void qvDataVector::reloadForRewrite(int queue) {
  Held& h = held_[queue];
  if (!coding().flag) {
    // A plain store tells by its revision whether the text is still the one
    // this object last read or wrote: no copy, no comparison.
    const bool unchanged = h.inStore ? storeUnchanged(queue)
                                     : h.revision == mw::KeyValueStore::shared()->getRevision(queueName(queue));
    if (h.plain && unchanged) return;
    readStored(queue, true, nullptr);
    return;
  }
  // The encoded store's value under the queue's key tells the same.
  mw::KeyValueStore* store = mw::KeyValueStore::shared();
  const std::string key = storedKey(queue);
  const bool own = !h.plain && h.storedIsOwn;
  if (own && h.revision != 0 && store->getRevision(key.c_str()) == h.revision) return;
  std::string stored = loadDataFromLocal(queueName(queue));
  if (own && stored == h.own) {
    h.revision = store->getRevision(key.c_str());  // rewritten as it was
    return;
  }
  readStored(queue, true, &stored);
}

void qvDataVector::storeText(int queue, std::string text) {
  Held& h = held_[queue];
  h.treeMade = false;
  h.tree = Json::Value();
  const char* name = queueName(queue);
  if (!coding().flag) {
    // Handed to the store, which keeps it: from then on the store's own text is used.
    mw::KeyValueStore* store = mw::KeyValueStore::shared();
    store->setStringForKey(name, std::move(text));
    store->flush();
    const std::string* now = store->peekString(name);
    h.plain = true;
    h.inStore = now != nullptr;
    std::string().swap(h.own);
    h.size = now ? now->size() : 0;
    h.revision = store->getRevision(name);
    return;
  }
  savedataToLocal(name, text);
  h.plain = false;
  h.inStore = false;
  h.own = std::move(text);
  h.size = h.own.size();
  h.storedIsOwn = true;
  h.revision = mw::KeyValueStore::shared()->getRevision(storedKey(queue).c_str());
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
  // The record's text as the writer makes it: members in byte order of their names.
  std::vector<std::pair<std::string, std::string>> members;
  members.reserve(fields.size());
  for (const auto& field : fields) {
    members.emplace_back(qvMD5Encode(field.first), qvToEncode(qvUtf8::makeValid(field.second)));
  }
  std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string record = "{";
  for (const auto& member : members) {
    if (record.size() > 1) record += ',';
    qvJsonText::appendQuoted(record, member.first);
    record += ':';
    qvJsonText::appendQuoted(record, member.second);
  }
  record += '}';

  Held& h = held_[queue];
  h.treeMade = false;
  h.tree = Json::Value();
  h.ids.push_back(g_nextRecordId++);
  const char* name = queueName(queue);
  if (h.inStore && h.array) {
    // The record goes in before the closing bracket of the store's own text,
    // as the writer would put it: only that tail is new to the store.
    std::string tail = h.ends.empty() ? "" : ",";
    tail += record;
    tail += "]\n";
    const size_t keep = h.size - 2;
    mw::KeyValueStore* store = mw::KeyValueStore::shared();
    store->replaceStringTail(name, keep, tail);
    store->flush();
    h.size = keep + tail.size();
    h.ends.push_back(h.size - 2);
    h.revision = store->getRevision(name);
    if (queue == kLevelsInfo) mw::log("the level info is : %s", store->peekString(name)->c_str());
    return;
  }
  std::string text;
  if (h.array) {
    text = std::move(h.own);
    text.resize(h.size - 2);  // its "]" and line feed
    if (!h.ends.empty()) text += ',';
  } else {
    text = "[";
  }
  text += record;
  h.ends.push_back(text.size());
  text += "]\n";
  h.array = true;
  if (queue == kLevelsInfo) mw::log("the level info is : %s", text.c_str());
  storeText(queue, std::move(text));
}

void qvDataVector::removeRecords(int queue, const std::vector<uint64_t>& ids) {
  if (queue < 0 || queue >= kQueueCount || ids.empty()) return;
  reloadForRewrite(queue);
  Held& h = held_[queue];
  if (!h.array) return;
  std::vector<uint64_t> carriedIds(ids);
  std::sort(carriedIds.begin(), carriedIds.end());
  // The kept records' texts, joined as the writer joins them.
  const std::string_view all = text(queue);
  std::string kept;
  kept.reserve(all.size());
  kept += '[';
  std::vector<size_t> keptEnds;
  std::vector<uint64_t> keptIds;
  bool removed = false;
  for (size_t i = 0; i < h.ends.size(); ++i) {
    if (std::binary_search(carriedIds.begin(), carriedIds.end(), h.ids[i])) {
      removed = true;
      continue;
    }
    const size_t begin = i == 0 ? 1 : h.ends[i - 1] + 1;
    if (!keptEnds.empty()) kept += ',';
    kept.append(all.substr(begin, h.ends[i] - begin));
    keptEnds.push_back(kept.size());
    keptIds.push_back(h.ids[i]);
  }
  if (!removed) return;
  if (keptIds.empty()) {
    kept.clear();
    h.array = false;
  } else {
    kept += "]\n";
  }
  h.ends = std::move(keptEnds);
  h.ids = std::move(keptIds);
  storeText(queue, std::move(kept));
}

void qvDataVector::clearQueue(int queue) {
  if (queue < 0 || queue >= kQueueCount) return;
  reloadForRewrite(queue);  // keeps damaged stored text aside before it is replaced
  Held& h = held_[queue];
  h.array = false;
  h.ends.clear();
  h.ids.clear();
  storeText(queue, std::string());
}
