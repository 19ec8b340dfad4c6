#pragma once
#include "campaign/k.h"
#include "content/c.h"
#include "world/w.h"
