// The picture list's part of the state dump.
#pragma once

#include <nlohmann/json.hpp>

namespace zerant {

class TGameWindow;
class TPictureCollection;

// out["Images"]: for every picture item in list order, its name, size and
// number of patterns.
void DumpImages(const TGameWindow& window, nlohmann::json& out);
void DumpPictureList(const TPictureCollection& items, nlohmann::json& out);

}  // namespace zerant
