#include "media/sound/wave.h"

#include <algorithm>
#include <filesystem>

#include "base/files/fs_path.h"
#include "media/decode/file_bytes.h"
#include "media/errors.h"

namespace zerant {

namespace {

constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kCommonFormatSize = 16;

uint32_t ReadLe32(const uint8_t* bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

int ReadLe16(const std::vector<uint8_t>& bytes, size_t offset) {
  return bytes[offset] | (bytes[offset + 1] << 8);
}

bool HasId(const uint8_t* bytes, const char* id) {
  return std::equal(bytes, bytes + 4, reinterpret_cast<const uint8_t*>(id));
}

}  // namespace

void TWave::LoadFromFile(const std::string& path) {
  LoadFromBytes(ReadFileBytes(path, TFileKind::Sound));
  fileName_ = Utf8Path(FsPath(path).filename());
}

void TWave::LoadFromBytes(const std::vector<uint8_t>& bytes) {
  const uint8_t* file = bytes.data();
  const size_t fileSize = bytes.size();
  if (fileSize < kRiffHeaderSize || !HasId(file, "RIFF") || !HasId(file + 8, "WAVE")) {
    throw EWaveStreamError("Wave is invalid");
  }

  std::vector<uint8_t> format;
  size_t dataStart = 0;
  uint64_t dataSize = 0;
  // Chunks may come in any order; only "fmt " and "data" matter. Positions
  // are 64-bit so that a size near 4 GB cannot wrap around.
  uint64_t position = kRiffHeaderSize;
  while (position + kChunkHeaderSize <= fileSize) {
    const uint8_t* header = file + position;
    const uint64_t size = ReadLe32(header + 4);
    position += kChunkHeaderSize;
    if (HasId(header, "fmt ")) {
      // A format block that the file does not hold whole cannot describe the samples.
      if (position + size > fileSize) throw EWaveStreamError("Wave is invalid");
      format.assign(file + position, file + position + size);
    } else if (HasId(header, "data")) {
      dataStart = position;
      dataSize = size;
    }
    position += size + (size & 1);
  }

  // A data chunk that claims more than the file holds is cut to what is there.
  if (dataStart + dataSize > fileSize) dataSize = fileSize - dataStart;
  format_ = std::move(format);
  data_.assign(file + dataStart, file + dataStart + dataSize);
  fileName_.clear();
}

void TWave::Clear() {
  format_.clear();
  data_.clear();
  fileName_.clear();
}

int TWave::FormatTag() const {
  return format_.size() >= kCommonFormatSize ? ReadLe16(format_, 0) : 0;
}

int TWave::Channels() const {
  return format_.size() >= kCommonFormatSize ? ReadLe16(format_, 2) : 0;
}

int TWave::SamplesPerSec() const {
  if (format_.size() < kCommonFormatSize) return 0;
  return static_cast<int>(ReadLe32(format_.data() + 4) & 0x7FFFFFFF);
}

int TWave::BlockAlign() const {
  return format_.size() >= kCommonFormatSize ? ReadLe16(format_, 12) : 0;
}

int TWave::BitsPerSample() const {
  return format_.size() >= kCommonFormatSize ? ReadLe16(format_, 14) : 0;
}

}  // namespace zerant
