/*
 * Reduces the engine's language value to one of two codes.
 */
#include "LanguageCode.h"

#include "platform/Device.h"

std::string LanguageCode::current() {
  return mw::Device::getCurrentLanguage() == mw::LanguageType::Chinese ? "zh" : "en";
}
