#include "resources/resource_center.h"
#include "framework/callback.h"
#include "model/user.h"
