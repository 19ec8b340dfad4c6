#pragma once
#include "content/x.h"
