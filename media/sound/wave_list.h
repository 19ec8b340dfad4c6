// The sound list: every sound of the game, found by file name, played as
// overlapping copies.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zerant {

class TDXSound;

class TWaveCollectionItem {
 public:
  ~TWaveCollectionItem();
  const std::string& Name() const;
  void SetName(const std::string& name);
  void LoadFromFile(const std::string& path);  // Item.Wave.LoadFromFile
  void Restore();
  void Play(bool wait);

 private:
  friend class TWaveCollection;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class TWaveCollection {
 public:
  explicit TWaveCollection(TDXSound& sound);
  ~TWaveCollection();
  TWaveCollectionItem& Add();
  TWaveCollectionItem& operator[](int index);
  int Count() const;
  // Raises EWaveCollectionError "Wave '%s' not found".
  TWaveCollectionItem& Find(const std::string& name);
  void Restore();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class TDXWaveList {
 public:
  explicit TDXWaveList(TDXSound& sound);
  TWaveCollection Items;
};

}  // namespace zerant
