/*
 * Formats a local time with snprintf into a fixed buffer, zero-padded: year first and down to the
 * second for file names, month to minute for lists.
 */
#include "base/text/time_stamp.h"

#include <cstdio>

namespace zerant {

std::string FileTimeStamp(const os::TLocalTime& t) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", t.Year, t.Month, t.Day,
                t.Hour, t.Minute, t.Second);
  return stamp;
}

std::string ShortTimeStamp(const os::TLocalTime& t) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d %02d:%02d", t.Month, t.Day, t.Hour, t.Minute);
  return stamp;
}

}  // namespace zerant
