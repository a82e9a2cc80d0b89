#pragma once
// The analytics deployment settings of the desktop program.
//
// The file is a JSON object with three text members:
//   {"url": "https://collect.example/endpoint/", "password": "8 chars.", "separator": "6chars"}
// "url" is the collection endpoint (posted to exactly as written, http or
// https), "password" the signing password and "separator" the separator of
// the signed text; both are shared with the collection server. None of them
// is built into the program.
#include <cstddef>
#include <string>

// The largest settings file read: 64 KiB. Three short texts take a few
// hundred bytes; a larger file is not a settings file and is refused unread.
constexpr size_t kMaxAnalyticsSettingsBytes = size_t{64} << 10;

// Reads the settings, configures the analytics client with them (qvConfig)
// and reports the start of the game (gameLanched), as the embedding
// application. False, with one log line and nothing configured or sent, when
// the file is missing, larger than kMaxAnalyticsSettingsBytes or not such
// an object.
bool configureAnalyticsFromFile(const std::string& path);
