#pragma once
#include "data/settings/path_config.h"
#include "flow/stage_manager.h"
