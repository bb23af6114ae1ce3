#pragma once
#include "protocol/request.h"
#include "ui/ui_base.h"
