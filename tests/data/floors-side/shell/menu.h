#pragma once
#include "server/board.h"
