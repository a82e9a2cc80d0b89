#pragma once
// The analytics tests' world: a private data folder, a collection server on
// loopback that checks each upload's signature with the same settings, and a
// "restart" that drops every singleton and reopens the store.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "net/LoopbackServer.h"
#include "store/StoreTestSupport.h"

namespace antest {

// The deployment settings of the tests (8- and 6-character texts, as shipped).
inline const char kPassword[] = "Pw7#kQ2z";
inline const char kSeparator[] = "~s3p:~";
inline const char kDeviceId[] = "dev-1";
inline const char kPackage[] = "com.example.game";

// One upload as the collection server understands it.
struct Upload {
  std::string body;
  Json::Value envelope;  // names and values decoded when the encoding flag was on
  bool parsed = false;
  bool signatureOk = false;
  const Json::Value& info() const { return envelope["POST_INFO"]; }
  const Json::Value& data() const { return envelope["POST_DATA"]; }
  // The records of one queue in the post data (null when absent).
  const Json::Value& queue(const char* name) const { return data()[name]; }
};

// Parses a body; with `encoded` the names are matched against every known
// name's disguised form and the values are decoded.
Upload decodeUpload(const std::string& body, bool encoded);
// The disguised forms of the transforms, computed from the encodings directly.
std::string disguisedName(const std::string& name);
std::string disguisedValue(const std::string& value);
std::string revealValue(const std::string& value);
// Member names of an object in the order they appear in the JSON text.
std::vector<std::string> memberOrder(const std::string& objectText);

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // qvConfig with the test settings, then the test device's id and package
  // (no Java host here), then the encoding flag.
  void configure();
  // Drops the client, the queues, the HTTP client and the store; reopens and configures.
  void restart();
  // Dispatches until no upload is pending (real-time bound).
  bool waitForUploads();
  // Decoded uploads the server has received so far.
  std::vector<Upload> uploads() const;
  // The text stored for a queue, read back through the client's decoding.
  std::string storedQueue(const char* name) const;
  // The raw text under a key of the store.
  std::string rawStored(const std::string& key) const;
  // Every byte of every file in the data folder.
  std::string allFiles() const;

  bool encoding_ = false;
  storetest::TempDir dir_;
  nettest::LoopbackServer server_;
};

}  // namespace antest
