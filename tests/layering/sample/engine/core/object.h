#pragma once
#include <nlohmann/json.hpp>
#include "engine/core/log.h"
#include "local.h"
#include "framework/singleton.h"
  #  include "data/excel/base_excel.h"
