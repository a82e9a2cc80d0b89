#include "platform/Application.h"

#include "core/Director.h"
#include "core/Engine.h"

namespace mw {

Application::Application() = default;

Application::~Application() {
  // Deleted by its owner other than the engine: the engine forgets it.
  if (Engine* engine = Engine::currentIfExists()) engine->forgetApplication(this);
}

Application* Application::getInstance() {
  Engine* engine = Engine::currentIfExists();
  return engine ? engine->application() : nullptr;
}

int Application::run() { return launchFinished() ? 1 : 0; }

void Application::setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

}  // namespace mw
