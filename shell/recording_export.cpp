/*
 * Places the export folder beside the recordings folder and copies a recording there through
 * ReplaceFile. Read errors and folder-creation errors become a reason string.
 */
#include "shell/recording_export.h"

#include <cstdint>
#include <vector>

#include "base/files/file_replace.h"
#include "base/text/paths.h"
#include "content/file_layout.h"
#include "media/decode/file_bytes.h"

namespace zerant {

namespace {

constexpr const char* kExportFolderName = "Exported recordings/";

}  // namespace

std::string ExportFolderFor(const std::string& recordingsFolder) {
  std::string folder = recordingsFolder;
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  const size_t slash = folder.find_last_of("/\\");
  const std::string parent = slash == std::string::npos ? "" : folder.substr(0, slash + 1);
  return parent + kExportFolderName;
}

bool ReadRecordingBytes(const std::string& recording, std::vector<uint8_t>& bytes,
                        std::string& reason) {
  try {
    bytes = ReadFileBytes(recording, TFileKind::Recording);
    return true;
  } catch (const std::exception& error) {
    reason = error.what();
    return false;
  }
}

bool ExportRecording(const std::string& recording, const std::string& recordingsFolder,
                     std::string& written, std::string& reason) {
  // Reading, naming and folder creation throw, and each exception becomes the reason; ReplaceFile
  // fills in its own.
  try {
    const std::vector<uint8_t> bytes = ReadFileBytes(recording, TFileKind::Recording);
    const std::string target = ExportFolderFor(recordingsFolder) + NameOf(recording);
    CreateFolderFor(target);
    if (!ReplaceFile(target, std::string(bytes.begin(), bytes.end()), reason)) return false;
    written = target;
    return true;
  } catch (const std::exception& error) {
    reason = error.what();
    return false;
  }
}

}  // namespace zerant
