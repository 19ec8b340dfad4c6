// What a save file holds: the campaign progress, read as the game reads any
// profile file, or mended from the damage a disk or an editor leaves most
// often (a stray NUL or control byte, UTF-16 without its byte-order mark, a
// section name with a flipped bit) when the number is still there to read.
#pragma once

#include <string>
#include <string_view>

namespace zerant {

enum class TSaveShape {
  Missing,     // no file: a new player
  Readable,    // "mise" of "ULOZENI" is a whole number
  Repaired,    // damaged, but the number could be read all the same
  Unreadable,  // there, but no number can be read from it
};

struct TSaveContents {
  TSaveShape Shape = TSaveShape::Missing;
  int Progress = 1;  // the number read; 1 when none could be
  // Repaired: what was wrong, in words.
  std::string Damage;
  // Repaired and Unreadable: the file as it was read, mended where it could
  // be (empty when nothing could be read), so that a save writes the
  // progress into it and keeps everything else it holds.
  std::string Bytes;

  bool HasProgress() const {
    return Shape == TSaveShape::Readable || Shape == TSaveShape::Repaired;
  }
};

inline constexpr const char* kSaveSection = "ULOZENI";
inline constexpr const char* kSaveKey = "mise";

// The progress in a save file's bytes.
TSaveContents ReadSaveContents(std::string_view bytes);

// The progress in the save file at path (symbolic links followed): Missing
// when nothing is there, Unreadable for a folder, a FIFO, a device or a file
// that cannot be read.
TSaveContents ReadSaveFile(const std::string& path);

}  // namespace zerant
