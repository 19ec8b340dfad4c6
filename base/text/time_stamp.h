// Dates as the game writes them into file names and lists.
#pragma once

#include <string>

#include "base/os/system.h"

namespace zerant {

// "2026-12-14_05-40-12": sorts as the times do and suits every file system.
std::string FileTimeStamp(const os::TLocalTime& time);
// "12-14 05:40": the month, day and minute a list shows.
std::string ShortTimeStamp(const os::TLocalTime& time);

}  // namespace zerant
