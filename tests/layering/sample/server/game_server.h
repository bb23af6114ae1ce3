#pragma once
#include "engine/net/http_client.h"
#include "protocol/request.h"
