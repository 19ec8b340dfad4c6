/*
 * Builds a one-line account of a start-up failure and appends it, dated, to a log file.
 * DescribeStartupFailure joins the context's file, setting and reason, and falls back to the
 * failure's message with any leading decoder number removed. AppendToLog makes the log's folder,
 * starts the log afresh once it passes the limit, and reports why a write failed; the caller
 * passes the first function's text to the second.
 */
#include "content/startup_failure.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "base/os/system.h"

namespace zerant {

namespace {

// Larger than any real history of failures; a log never fills a disk.
constexpr std::uintmax_t kLogLimit = 256 * 1024;

std::string WordsOf(const std::string& message) {
  // The pattern is anchored at the start, so only a leading "JPEG error #N: " is removed and any
  // later one stays.
  static const std::regex decoderNumber("^JPEG error #[0-9]+: ");
  return std::regex_replace(message, decoderNumber, "");
}

}  // namespace

std::string DescribeStartupFailure(const TStartupContext& context, const std::string& message) {
  // A message that names its file already ("Cannot open file ...") says it
  // once.
  const bool named = !context.File.empty() && message.find(context.File) != std::string::npos;
  // With File "a.ini", message "Cannot open file a.ini" and no key, text starts empty and the
  // result is the message alone; with a key the file is always kept before the setting.
  std::string text = named && context.Key.empty() ? std::string() : context.File;
  if (!context.Key.empty()) {
    if (!text.empty()) text += ": ";
    if (!context.Section.empty()) text += "[" + context.Section + "] ";
    text += context.Key + "=" + context.Value;
  }
  const std::string reason = context.Reason.empty() ? WordsOf(message) : context.Reason;
  if (!text.empty()) text += ": ";
  return text + reason;
}

bool AppendToLog(const std::string& logFile, const std::string& text, std::string& reason) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path path(logFile);
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  if (error) {
    reason = error.message();
    return false;
  }
  // file_size gives the largest uintmax_t on error, so the !error test keeps a missing log from
  // counting as too long; it is then opened for appending, which creates it.
  const bool tooLong = fs::file_size(path, error) > kLogLimit && !error;
  std::ofstream out(logFile, tooLong ? std::ios::trunc : std::ios::app);
  const os::TLocalTime now = os::LocalTimeNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", now.Year, now.Month, now.Day,
                now.Hour, now.Minute, now.Second);
  out << stamp << ' ' << text << '\n';
  out.flush();
  // A stream that failed to open is also caught here, since it is already in a failed state.
  if (!out) {
    reason = "cannot be written";
    return false;
  }
  return true;
}

}  // namespace zerant
