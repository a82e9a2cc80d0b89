// The trace's JSON form of one event: the fields in the order they were added
// (after "kind"), every value escaped so that each line parses as JSON, UTF-8
// text kept byte for byte.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "core/Trace.h"

namespace {

using mw::TraceEvent;

struct JsonCase {
  const char* what;
  TraceEvent event;
  const char* json;
};

TEST(TraceTest, EventsAreWrittenAsOneJsonObjectInFieldOrder) {
  const JsonCase cases[] = {
      {"kind only", TraceEvent("effect"), R"({"kind":"effect"})"},
      {"order as added, not sorted",
       TraceEvent("scene").add("z", "last?").add("action", "replace").add("class", "MenuLayer"),
       R"({"kind":"scene","z":"last?","action":"replace","class":"MenuLayer"})"},
      {"numbers and bools",
       TraceEvent("store").add("i", -7).add("big", int64_t(1) << 40).add("b", true).add("f", false),
       R"({"kind":"store","i":-7,"big":1099511627776,"b":true,"f":false})"},
      {"a fraction, six significant digits", TraceEvent("store").add("value", 0.1234567), R"({"kind":"store","value":0.123457})"},
      {"escapes", TraceEvent("log").add("line", "a \"q\" \\ b\n\t\r\x01"),
       R"({"kind":"log","line":"a \"q\" \\ b\n\t\r\u0001"})"},
      {"UTF-8 kept", TraceEvent("log").add("line", "\xe6\x91\x84 caf\xc3\xa9"),
       "{\"kind\":\"log\",\"line\":\"\xe6\x91\x84 caf\xc3\xa9\"}"},
      {"a null pointer text is empty", TraceEvent("host").add("method", static_cast<const char*>(nullptr)),
       R"({"kind":"host","method":""})"},
  };
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(mw::traceEventToJson(c.event), c.json);
  }
}

TEST(TraceTest, EveryLineParsesBackToTheSameValues) {
  // A number that JSON cannot hold is written as null, so the line stays valid.
  const TraceEvent event = TraceEvent("store")
                               .add("key", "k\"\\\x1f")
                               .add("nan", std::nan(""))
                               .add("inf", HUGE_VAL)
                               .add("half", 0.5)
                               .add("n", 42);
  Json::Value parsed;
  Json::CharReaderBuilder builder;
  std::string errors;
  const std::string line = mw::traceEventToJson(event);
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  ASSERT_TRUE(reader->parse(line.data(), line.data() + line.size(), &parsed, &errors)) << line << ": " << errors;
  EXPECT_EQ(parsed["kind"].asString(), "store");
  EXPECT_EQ(parsed["key"].asString(), "k\"\\\x1f");
  EXPECT_TRUE(parsed["nan"].isNull());
  EXPECT_TRUE(parsed["inf"].isNull());
  EXPECT_DOUBLE_EQ(parsed["half"].asDouble(), 0.5);
  EXPECT_EQ(parsed["n"].asInt(), 42);
}

}  // namespace
