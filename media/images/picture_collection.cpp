// The picture collection: items in load order, found by name through a
// 256-bucket index whose chains put the most recently named item first.
#include <algorithm>
#include <array>
#include <optional>

#include "media/decode/picture.h"
#include "media/errors.h"
#include "media/images/image_list.h"
#include "media/text/name_hash.h"

namespace zerant {

struct TPictureCollection::Index {
  // Each chain is stored back to front: the last element is the chain's head.
  std::array<std::vector<TPictureCollectionItem*>, 256> Buckets;
  std::optional<TPixelFormat> SurfaceFormat;

  void Chain(TPictureCollectionItem* item) { Buckets[NameHash(item->Name())].push_back(item); }
  void Unchain(TPictureCollectionItem* item) {
    auto& chain = Buckets[NameHash(item->Name())];
    chain.erase(std::remove(chain.begin(), chain.end(), item), chain.end());
  }
};

TPictureCollection::TPictureCollection(TDXDraw* display)
    : display_(display), index_(std::make_unique<Index>()) {}

TPictureCollection::~TPictureCollection() {
  // Items unchain themselves while the index still exists.
  items_.clear();
}

TPictureCollectionItem& TPictureCollection::Add() {
  items_.push_back(std::make_unique<TPictureCollectionItem>(*this));
  return *items_.back();
}

TPictureCollectionItem& TPictureCollection::operator[](int index) {
  return *items_.at(static_cast<size_t>(index));
}

const TPictureCollectionItem& TPictureCollection::operator[](int index) const {
  return *items_.at(static_cast<size_t>(index));
}

int TPictureCollection::Count() const {
  return static_cast<int>(items_.size());
}

TPictureCollectionItem* TPictureCollection::TryFind(const std::string& name) {
  const auto& chain = index_->Buckets[NameHash(name)];
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (SameName((*it)->Name(), name)) return *it;
  }
  return nullptr;
}

TPictureCollectionItem& TPictureCollection::Find(const std::string& name) {
  if (TPictureCollectionItem* item = TryFind(name)) return *item;
  throw EPictureCollectionError(Format("Image '%s' not found", name.c_str()));
}

void TPictureCollection::Restore() {
  // One room for decoding, as large as the largest picture, passed from
  // picture to picture and freed at the end.
  size_t largest = 0;
  for (auto& item : items_) {
    const TPicture& picture = item->Picture();
    largest = std::max(largest, static_cast<size_t>(std::max(picture.Width(), 0)) *
                                    static_cast<size_t>(std::max(picture.Height(), 0)));
  }
  decodeRoom_.reserve(largest);
  restoringAll_ = true;
  try {
    for (auto& item : items_) item->Restore();
  } catch (...) {
    restoringAll_ = false;
    std::vector<uint32_t>().swap(decodeRoom_);
    throw;
  }
  restoringAll_ = false;
  std::vector<uint32_t>().swap(decodeRoom_);
}

void TPictureCollection::Initialize(const TPixelFormat& surfaceFormat) {
  Finalize();
  index_->SurfaceFormat = surfaceFormat;
  for (auto& item : items_) item->Initialize();
}

void TPictureCollection::Finalize() {
  for (auto& item : items_) item->Finalize();
  index_->SurfaceFormat.reset();
}

bool TPictureCollection::Initialized() const {
  return index_->SurfaceFormat.has_value();
}

const TPixelFormat& TPictureCollection::SurfaceFormat() const {
  static const TPixelFormat kNone{};
  return index_->SurfaceFormat ? *index_->SurfaceFormat : kNone;
}

void TPictureCollection::Chain(TPictureCollectionItem* item) {
  index_->Chain(item);
  ++namesGeneration_;
}
void TPictureCollection::Unchain(TPictureCollectionItem* item) {
  index_->Unchain(item);
  ++namesGeneration_;
}

}  // namespace zerant
