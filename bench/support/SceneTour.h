#pragma once
// Puts the running game straight onto any scene or dialog, without playing
// the winning taps: the frame benchmarks time each stop, the memory
// benchmark and test walk them all. The game must be started (GameSession).
#include <string>
#include <vector>

namespace mwbench {

struct TourStop {
  std::string name;    // "title", "level3", "PassLevelLayer"...
  int sceneId;         // the scene, or the dialog's owner scene
  std::string dialog;  // "" for the scene alone, else the dialog's class
};

// Title, level select, prologue, levels 1 to 20, ending, then every dialog over its owner.
std::vector<TourStop> everyStop();
// The scene ids of the prologue, the twenty levels and the ending, in playing order.
std::vector<int> everyLevelScene();

// Replaces the running scene with `stop`'s scene, steps one frame so it is on the
// stage, and opens the dialog over it. False (and a line on stderr) when a layer cannot be built.
bool goTo(const TourStop& stop);
// Runs `frames` frames of 1/60 s (drawn when the director has a renderer).
void runFrames(int frames);

}  // namespace mwbench
