#pragma once
#include "content/y.h"
