#pragma once
#include "engine/native/native_bridge.h"
#include "framework/logger.h"
#include "server/game_server.h"
