#pragma once
// The window's icon, drawn here rather than shipped: candlesticks rising on a dark tile.

#include "engine/render/bitmap.h"

namespace stockgame {

engine::render::Bitmap AppIcon();

}  // namespace stockgame
