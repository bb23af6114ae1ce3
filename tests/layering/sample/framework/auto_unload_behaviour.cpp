#include "framework/auto_unload_behaviour.h"
#include "engine/core/component.h"
#include <resources/resource_center.h>
