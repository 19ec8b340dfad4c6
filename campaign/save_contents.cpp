#include "campaign/save_contents.h"

#include <cstdint>
#include <exception>
#include <set>
#include <vector>

#include "base/files/file_search.h"
#include "base/os/system.h"
#include "content/profile_syntax.h"
#include "content/profile_text.h"
#include "media/decode/file_bytes.h"

namespace zerant {

namespace {

bool ReadProgress(std::string_view bytes, int& progress) {
  const TProfileIndex index(bytes);
  const std::string* text = index.Find(kSaveSection, kSaveKey);
  return text != nullptr && ParseProfileInteger(*text, progress);
}

bool StartsWithMark(std::string_view bytes) {
  return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
         bytes.starts_with("\xFE\xFF");
}

// UTF-16 text of the Latin letters and digits a save holds has a zero in
// every other byte: at odd offsets little-endian, at even ones big-endian.
// Returns the byte-order mark that file lacks, or empty.
std::string_view MissingUtf16Mark(std::string_view bytes) {
  if (bytes.size() < 4 || StartsWithMark(bytes)) return {};
  size_t zeroAtEven = 0;
  size_t zeroAtOdd = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    zeroAtEven += bytes[i] == '\0';
    zeroAtOdd += bytes[i + 1] == '\0';
  }
  const size_t units = bytes.size() / 2;
  if (zeroAtOdd * 4 >= units * 3 && zeroAtEven * 4 < units) return "\xFF\xFE";
  if (zeroAtEven * 4 >= units * 3 && zeroAtOdd * 4 < units) return "\xFE\xFF";
  return {};
}

// Control bytes have no place in a save's text (tabs and line ends aside).
bool IsStrayControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
}

std::string WithoutStrayControls(std::string_view bytes) {
  std::string kept;
  kept.reserve(bytes.size());
  for (const char c : bytes) {
    if (!IsStrayControl(c)) kept += c;
  }
  return kept;
}

std::string Trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  const size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// The key's number wherever it stands, when every line that has the key
// agrees on one: the section's own header may be what is damaged.
bool ReadProgressOutsideSection(std::string_view bytes, int& progress) {
  std::set<int> found;
  bool unreadable = false;
  ForEachProfileLine(bytes, [&](TDecodedLine& line) {
    const std::string text = Trim(line.Text);
    const size_t equals = text.find('=');
    if (equals == std::string::npos || !SameTextAscii(Trim(text.substr(0, equals)), kSaveKey))
      return;
    int value;
    if (ParseProfileInteger(Trim(text.substr(equals + 1)), value)) {
      found.insert(value);
    } else {
      unreadable = true;
    }
  });
  if (found.size() != 1 || unreadable) return false;
  progress = *found.begin();
  return true;
}

TSaveContents Repaired(int progress, std::string damage, std::string bytes) {
  TSaveContents contents;
  contents.Shape = TSaveShape::Repaired;
  contents.Progress = progress;
  contents.Damage = std::move(damage);
  contents.Bytes = std::move(bytes);
  return contents;
}

TSaveContents Unreadable(std::string bytes) {
  TSaveContents contents;
  contents.Shape = TSaveShape::Unreadable;
  contents.Bytes = std::move(bytes);
  return contents;
}

}  // namespace

TSaveContents ReadSaveContents(std::string_view bytes) {
  int progress;
  if (ReadProgress(bytes, progress)) {
    TSaveContents contents;
    contents.Shape = TSaveShape::Readable;
    contents.Progress = progress;
    return contents;
  }
  const std::string_view mark = MissingUtf16Mark(bytes);
  if (!mark.empty()) {
    const std::string marked = std::string(mark) + std::string(bytes);
    if (ReadProgress(marked, progress)) {
      return Repaired(progress, "UTF-16 text without its byte-order mark", marked);
    }
    return Unreadable(marked);
  }
  const std::string cleaned = WithoutStrayControls(bytes);
  const bool hadControls = cleaned.size() != bytes.size();
  if (hadControls && ReadProgress(cleaned, progress)) {
    return Repaired(progress, "a stray NUL or control byte", cleaned);
  }
  if (ReadProgressOutsideSection(cleaned, progress)) {
    return Repaired(progress,
                    std::string(hadControls ? "a stray NUL or control byte, and " : "") + "\"" +
                        kSaveKey + "\" outside a readable [" + kSaveSection + "] section",
                    cleaned);
  }
  // Nothing mended it: the file stays as it stands.
  return Unreadable(std::string(bytes));
}

TSaveContents ReadSaveFile(const std::string& path) {
  const os::TEntryInfo entry = os::Look(path);
  if (entry.Kind == os::TEntryKind::Missing) return {};
  try {
    const std::vector<uint8_t> bytes = ReadFileBytes(path, TFileKind::Profile);
    return ReadSaveContents(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const std::exception&) {
    // A folder, a FIFO, a device, a file too large or that cannot be read.
    return Unreadable({});
  }
}

}  // namespace zerant
