// The end of a game inside a process that lives on: what a process exit would
// free, freed, so that the next native init starts as a new process would.
#include "NativeEntries.h"
#include "core/Engine.h"

void mirthwickEndGame() {
  // The running scene leaves the stage, then the application (the game's
  // purge) and every engine system go as one.
  mw::Engine::destroy();
}
