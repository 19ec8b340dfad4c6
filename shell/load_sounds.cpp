#include "shell/load_sounds.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/game_window.h"

namespace zerant {

namespace {

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Wildcard match with * and ?, letter case ignored as the system's directory
// search does.
bool MatchesMask(const std::string& name, const std::string& mask) {
  size_t n = 0;
  size_t m = 0;
  size_t starMask = std::string::npos;
  size_t starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || LowerAscii(mask[m]) == LowerAscii(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const auto lowerLess = [](char x, char y) { return LowerAscii(x) < LowerAscii(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lowerLess)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lowerLess)) return false;
  return a < b;
}

// Every entry of the folder matching the mask, files and folders alike, in
// name order with letter case ignored (so every machine loads in the same
// order). A missing folder yields nothing.
std::vector<std::string> SearchFolder(const std::string& folder, const std::string& mask) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
  if (error) return names;
  for (const auto& entry : entries) {
    std::string name = entry.path().filename().string();
    if (MatchesMask(name, mask)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

}  // namespace

void TGameWindow::LoadSounds(const std::string& folder, const std::string& mask) {
  for (const std::string& name : SearchFolder(folder, mask)) {
    WaveList.Items.Add();
    // A file that cannot be read ends the load here; its item stays, unnamed
    // and uncounted.
    WaveList.Items[SoundCount].Wave().LoadFromFile(folder + name);
    WaveList.Items[SoundCount].SetName(name);
    SoundCount = SoundCount + 1;
  }
  WaveList.Items.Restore();
}

void ConnectSoundLog(TGameWindow& game) {
  game.WaveList.Items.OnPlayStarted = [&game](const std::string& name) {
    game.SoundLog.emplace_back(game.Tick, name);
  };
}

}  // namespace zerant
