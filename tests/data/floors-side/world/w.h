#pragma once
#include "media/m.h"
