// The world on its own, with no window, display or sound device: a TWorld
// and stand-in services that give it pictures known by their sizes (in a
// picture collection without a display), write down the sounds it asks for
// and count what it would draw. The world's rule tests and the flights of the
// world alone stand on it; it links nothing above the world.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/files/file_names.h"
#include "base/files/file_search.h"
#include "media/decode/picture.h"
#include "media/images/image_list.h"
#include "world/world.h"

namespace zerant::world_test {

// The game's playfield: its back surface, the window's client area.
inline constexpr int kPlayfieldWidth = 805;
inline constexpr int kPlayfieldHeight = 625;

class AloneServices final : public TWorldServices {
 public:
  explicit AloneServices(int width = kPlayfieldWidth, int height = kPlayfieldHeight)
      : width_(width), height_(height) {}

  // A picture of the given size: its size is all the world reads of it.
  void AddPicture(const std::string& name, int width, int height) {
    TPictureCollectionItem& item = items_.Add();
    item.Picture().Assign(width, height,
                          std::vector<uint32_t>(static_cast<size_t>(width) * height));
    item.SetName(name);
  }
  // Every "*.bmp" and "*.jpg" of a data folder, decoded by media's own
  // decoders and named by its file name as the game names its pictures.
  void LoadDataFolder(const std::string& folder) {
    for (const char* mask : {"*.bmp", "*.jpg"}) {
      for (const std::string& name : SearchFolder(folder, mask)) {
        TPictureCollectionItem& item = items_.Add();
        item.Picture().LoadFromFile(folder + name);
        item.SetName(ShownName(name));
      }
    }
  }

  TPictureCollectionItem& GamePicture(TPictureRef& ref, const std::string& name) override {
    return ref.Find(items_, name);
  }
  TPictureCollectionItem* DataPicture(TPictureRef& ref, const std::string& name) override {
    return ref.TryFind(items_, name);
  }
  void PlaySound(const std::string& name) override {
    Sounds.push_back(nlohmann::json::array({tick, name}));
  }
  int PlayfieldWidth() const override { return width_; }
  int PlayfieldHeight() const override { return height_; }
  void DrawMissile(TPictureCollectionItem&, int, int, int, int) override { ++MissilesDrawn; }
  void DrawExplosion(TPictureCollectionItem&, const TRect&, int) override { ++FlashesDrawn; }

  int tick = 0;  // the tick the sounds are written down at
  // Every sound asked for, as [tick, name].
  nlohmann::json Sounds = nlohmann::json::array();
  int MissilesDrawn = 0;
  int FlashesDrawn = 0;

 private:
  TPictureCollection items_{nullptr};
  int width_;
  int height_;
};

// A fresh world on the stand-in services.
class WorldTest : public ::testing::Test {
 protected:
  WorldTest() { world.Services = &services; }

  // The draws the sequence would give from its present position.
  TRandom Sequence() const { return world.RandomSequence; }

  AloneServices services;
  TWorld world;
};

}  // namespace zerant::world_test
