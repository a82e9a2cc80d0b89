#pragma once
// Level 1's sun measured in a picture of the game: the box around its light
// yellow (in the frame's upper left third, where nothing else has that
// colour). A round thing drawn unstretched has the same box shape at every
// screen shape; the headless, window and host tests measure it the same way.
#include <cstdint>
#include <vector>

#include "core/Geometry.h"
#include "support/BenchGame.h"

namespace mwtest {

// The sun's middle in design points: its colour is read there.
mw::Vec2 sunMiddle();

// Width / height of the sun's box in `argb` (width x height pixels,
// 0xAARRGGBB, rows top to bottom) showing the game's frame at `frame` with the
// sun's middle at pixel `middle`; 0 when the picture shows no sun there.
double sunBoxRatio(const std::vector<uint32_t>& argb, int width, int height, const mw::Rect& frame,
                   const mw::Vec2& middle);

// Steps `frames` frames, drawing every fourth (drawing a large frame in
// software costs far more than stepping it), then draws the last once more and
// returns what the game shows, as 0xAARRGGBB.
std::vector<uint32_t> picture(mwbench::BenchGame& game, int frames);

// Level 1's sun drawn headless at width x height: the width / height of its box (0: no sun).
double headlessSunRatio(int width, int height);

}  // namespace mwtest
