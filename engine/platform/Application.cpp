/*
 * Tracks the newest application object through an unowned global pointer and hands the animation
 * interval on to the Director.
 */
#include "platform/Application.h"

#include "core/Director.h"

namespace mw {

namespace {
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application() {
  // A newer application may have registered since; its pointer then stays.
  if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

int Application::run() { return launchFinished() ? 1 : 0; }

void Application::setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

}  // namespace mw
