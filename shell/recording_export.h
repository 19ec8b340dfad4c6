// A recording handed to the player as a file of their own, to keep or send
// elsewhere. On the desktop it is copied into a folder the player can find
// beside the game's own files; the browser offers it as a download instead
// (the recordings page asks the platform first).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant {

// "Exported recordings/" in the folder that holds the recordings folder.
std::string ExportFolderFor(const std::string& recordingsFolder);

// The recording file's bytes; false, with the reason, when it cannot be read.
bool ReadRecordingBytes(const std::string& recording, std::vector<uint8_t>& bytes,
                        std::string& reason);

// Copies the recording, whole or not at all, into the export folder under
// its own name (an earlier copy of it is replaced). written: the path of
// the copy; false, with the reason, when it cannot be read or written.
bool ExportRecording(const std::string& recording, const std::string& recordingsFolder,
                     std::string& written, std::string& reason);

}  // namespace zerant
