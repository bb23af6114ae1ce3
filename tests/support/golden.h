#pragma once
// Golden pictures: a drawn frame compared with <folder>/<name>.png (the folder relative to the source
// root), each channel of each pixel within a small tolerance and only a few pixels beyond it (font hinting
// and blending may move an edge by a shade). A frame that does not match is written beside the tests ("golden-diff/") for a
// look. With STOCKGAME_UPDATE_GOLDEN=1 (scripts/update_golden, which runs the tests named "...Golden...")
// the frame becomes the golden instead.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/bitmap.h"

namespace testing_support {

::testing::AssertionResult MatchesGolden(const engine::render::Bitmap& frame, const std::string& name,
                                         const std::string& folder = "tests/engine/render/golden");

}  // namespace testing_support
