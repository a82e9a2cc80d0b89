#pragma once
// Application base: the host runs the one application object, which answers
// launch, going to the background and coming back.
#include "platform/Device.h"

namespace mw {

class Application {
 public:
  Application();
  virtual ~Application();
  // The current engine's application (Engine::setApplication), or nullptr.
  static Application* getInstance();

  // Calls launchFinished(); returns its result, 1 for true and 0 for false
  // (the host then steps the director).
  int run();
  // The host's background and foreground notifications.
  void enterBackground() { enteredBackground(); }
  void enterForeground() { willEnterForeground(); }

  void setAnimationInterval(double seconds);
  LanguageType getCurrentLanguage() const { return Device::getCurrentLanguage(); }

 protected:
  virtual bool launchFinished() = 0;
  virtual void enteredBackground() = 0;
  virtual void willEnterForeground() = 0;
};

}  // namespace mw
