// Every fixed capacity of the game, named once.
#pragma once

namespace zerant {

inline constexpr int kMaxStringLength = 255;      // texts read from files are cut here
inline constexpr int kProfileValueLength = 2047;  // a profile value is cut here on reading

// The most a file of each kind may hold; reading stops there, whatever the
// file claims. A real data set stays far below every one of them.
inline constexpr long long kProfileFileLimit = 1 << 20;  // options, missions, ships, saves, texts
inline constexpr long long kTextFileLimit = 1 << 20;     // descriptions, "About.txt"
inline constexpr long long kPictureFileLimit = 65LL << 20;  // a 4096 x 4096 BMP of 32 bits and more
inline constexpr long long kSoundFileLimit = 64LL << 20;    // minutes of CD-quality sound
// Parsed profile files kept between reads, all files together.
inline constexpr long long kProfileCacheBudget = 16LL << 20;

inline constexpr int kTextCount = 24;          // Texts[1..24]
inline constexpr int kFileListCapacity = 200;  // ShipFiles, MissionFiles, CampaignFiles
inline constexpr int kCampaignSlots = 9;       // one digit names a campaign mission

inline constexpr int kObjectCapacity = 10;  // the ship and up to nine meteorites
inline constexpr int kMissileCapacity = 50;
inline constexpr int kPickupCapacity = 50;
inline constexpr int kStarCapacity = 1000;
inline constexpr int kBackdropCapacity = 1;
inline constexpr int kExplosionCapacity = 10;
inline constexpr int kSmokePuffCapacity = 15;
inline constexpr int kSmokePuffRing = 14;  // new puffs cycle through slots 1..14
inline constexpr int kAnimationCapacity = 2;
inline constexpr int kMenuButtonCount = 13;  // MenuButtons[0..12]

inline constexpr int kWindowClientWidth = 805;
inline constexpr int kWindowClientHeight = 625;
inline constexpr int kDisplayWidth = 800;
inline constexpr int kDisplayHeight = 600;

inline constexpr int kKeyCount = 256;        // KeyDown[] by virtual-key code
inline constexpr int kInputStateCount = 36;  // InputUp..InputButton32

}  // namespace zerant
