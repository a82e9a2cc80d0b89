#pragma once
// The one application object: launches the game (design resolution, frame
// rate, armature definitions, first-start seeding, the title screen) and
// answers the host's going to the background and coming back.
#include <memory>

#include "platform/Application.h"

// Non-public: the engine reaches it through mw::Application::getInstance();
// the game itself never calls the application interface.
class GameApp : private mw::Application {
 public:
  // A new application for the host to hand to the engine (Engine::setApplication).
  static std::unique_ptr<mw::Application> create();
  GameApp() = default;
  // Purges the game manager and the registered armature definitions.
  ~GameApp() override;

 private:
  bool launchFinished() override;
  void enteredBackground() override;
  void willEnterForeground() override;
};
