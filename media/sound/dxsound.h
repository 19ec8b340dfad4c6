// The sound device. Without a device the game runs silent.
#pragma once

#include <memory>

namespace zerant {

class Platform;

class TDXSound {
 public:
  explicit TDXSound(Platform& platform);
  ~TDXSound();
  void Initialize();  // swallows a missing device
  bool Initialized() const;

 private:
  struct Impl;
  Platform& platform_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zerant
