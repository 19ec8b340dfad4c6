#include "media/decode/file_bytes.h"

#include <cstdio>
#include <memory>

#include "media/errors.h"

namespace zerant {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) throw EFOpenError(Format("Cannot open file %s", path.c_str()));
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < sizeof chunk) break;
  }
  // A directory opens on Linux but cannot be read: that is an open failure too.
  if (std::ferror(file.get())) throw EFOpenError(Format("Cannot open file %s", path.c_str()));
  return bytes;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) throw Exception(Format("Unable to write to %s", path.c_str()));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) throw Exception(Format("Unable to write to %s", path.c_str()));
}

}  // namespace zerant
