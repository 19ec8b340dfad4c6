#pragma once
#include "world/w.h"
