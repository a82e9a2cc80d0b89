#pragma once
// Tests of the HTTP client over each transport it can use: libcurl, and the
// Java host's HTTP stack (MirthwickHttp in a test JVM over host/lib's classes,
// as a library built without libcurl sends).
#include <gtest/gtest.h>

#include <string>

#include "net/HttpClient.h"
#include "net/HttpTransports.h"
#include "platform/TestJvm.h"

namespace nettest {

// The transport of a parametrized test: "curl" or "java".
class TransportParam : public ::testing::WithParamInterface<std::string> {
 protected:
  bool overJava() const { return GetParam() == "java"; }
  // Makes every client from now on use the test's transport. Java: starts
  // the test JVM (one per process) and hands it to the engine.
  void useTransport() {
    if (!overJava()) {
      mw::HttpClient::setTransportFactory(&mw::createCurlHttpTransport);
      return;
    }
    JavaVM* vm = mwtest::startTestHost("phone-lib");
    if (!vm) GTEST_SKIP() << "another JVM runs in this process";
    mw::JniHelper::setJavaVM(vm);
    mw::HttpClient::setTransportFactory(&mw::createJavaHttpTransport);
  }
  void forgetTransport() {
    mw::HttpClient::setTransportFactory(nullptr);
    if (overJava()) mw::JniHelper::setJavaVM(nullptr);
  }
};

inline std::string transportName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace nettest

#define MIRTHWICK_INSTANTIATE_OVER_TRANSPORTS(fixture)                                                  \
  INSTANTIATE_TEST_SUITE_P(Transports, fixture, ::testing::Values(std::string("curl"), std::string("java")), \
                           ::nettest::transportName)
