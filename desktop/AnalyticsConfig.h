#pragma once
// The analytics deployment settings of the desktop program.
//
// The file is a JSON object with three text members:
//   {"url": "https://collect.example/endpoint/", "password": "8 chars.", "separator": "6chars"}
// "url" is the collection endpoint (posted to exactly as written, http or
// https), "password" the signing password and "separator" the separator of
// the signed text; both are shared with the collection server. None of them
// is built into the program.
#include <string>

// Reads the settings, configures the analytics client with them (qvConfig)
// and reports the start of the game (gameLanched), as the embedding
// application. False, with one log line and nothing configured or sent, when
// the file is missing or not such an object.
bool configureAnalyticsFromFile(const std::string& path);
