#pragma once
// How the analytics client keeps texts in the engine's plain key-value store
// and codes the texts it sends: with its encoding flag off, as they are; on,
// under the MD5 of the key and scrambled (simple_encode, then Base64). The
// client (qvAnalysis) holds one and hands it to the event queues
// (qvDataVector::setCoding), so the queues store as the client does without
// knowing the client.
#include <cstdint>
#include <string>

#include "KespIO.h"

class qvCoding : public KespIO {
 public:
  bool flag = false;       // the client's encoding flag
  int64_t launchTime = 0;  // seconds since 1970 of the client's last gameLanched (0 before it)

  void savedataToLocal(const std::string& key, const std::string& text);
  std::string loadDataFromLocal(const std::string& key);
  // Base64 of simple_encode(text) with the flag on, else `text`.
  std::string qvToEncode(const std::string& text) const;
  // Base64 of MD5Hex(simple_encode(text)) with the flag on, else `text`.
  std::string qvMD5Encode(const std::string& text) const;
};
