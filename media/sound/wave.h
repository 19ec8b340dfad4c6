// A sound as read from a RIFF WAVE file: the format block exactly as stored
// in the "fmt " chunk and the sample bytes of the "data" chunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerant {

class TWave {
 public:
  // Raises EFOpenError "Cannot open file %s" and EWaveStreamError "Wave is invalid".
  // On failure the wave keeps what it held.
  void LoadFromFile(const std::string& path);
  // The same reading rules on the bytes of a whole file.
  void LoadFromBytes(const std::vector<uint8_t>& bytes);
  void Clear();

  const std::vector<uint8_t>& FormatBlock() const { return format_; }
  const std::vector<uint8_t>& Data() const { return data_; }
  int DataSize() const { return static_cast<int>(data_.size()); }
  // The file name it was read from, without folder; empty when read from bytes.
  const std::string& FileName() const { return fileName_; }

  // Fields of the format block's common part; 0 when the block is shorter.
  int FormatTag() const;
  int Channels() const;
  int SamplesPerSec() const;
  int BlockAlign() const;
  int BitsPerSample() const;

 private:
  std::vector<uint8_t> format_;
  std::vector<uint8_t> data_;
  std::string fileName_;
};

}  // namespace zerant
