#pragma once
#include "ui/ui_base.h"
#include "app/game_scenes.h"
