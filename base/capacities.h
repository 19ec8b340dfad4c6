// Every fixed capacity of the game, named once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zerant {

inline constexpr int kMaxStringLength = 255;      // texts read from files are cut here
inline constexpr int kProfileValueLength = 2047;  // a profile value is cut here on reading

// The most a file of each kind may hold; reading stops there, whatever the
// file claims. A real data set stays far below every one of them.
inline constexpr long long kProfileFileLimit = 1 << 20;  // options, missions, ships, saves, texts
inline constexpr long long kTextFileLimit = 1 << 20;     // descriptions, "About.txt"
inline constexpr long long kRecordingFileLimit = 4LL << 20;  // a flight recording: hours of play
// A flight shared as a link carries its bytes after the "#": 48 KB (over
// 20 minutes of flight) make a link of 64 KB, which browsers and messengers
// pass on whole.
inline constexpr size_t kShareLinkBytes = 48 * 1024;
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

// Pictures: a file declaring more is refused from its header, before any
// pixel is made. No real data set comes near either figure.
inline constexpr int kMaxPictureSide = 4096;  // pixels, width and height alike
inline constexpr int64_t kPictureMemoryBudget = int64_t{256} * 1024 * 1024;  // bytes, all pictures

// Drawings a picture keeps ready instead of making them again each frame:
// turned copies, one per angle for each way the picture is turned (size,
// centre and blend), up to a share of memory per picture; and copies scaled
// and multiplied by an alpha (the darkening, the flashes' four steps), the
// oldest making room for a new one. Larger ones, and those past the share,
// are drawn afresh every time.
inline constexpr int kKeptTurnKindsPerPicture = 8;
inline constexpr int64_t kKeptTurnBytesPerPicture = int64_t{16} * 1024 * 1024;
inline constexpr int kMaxKeptTurnSide = 512;  // pixels
inline constexpr int kKeptScalesPerPicture = 8;
inline constexpr int64_t kMaxKeptScaledPixels = int64_t{2048} * 2048;

// Bytes a surface keeps after its last row: loops that read a pixel four
// bytes at a time read up to three bytes past the last pixel.
inline constexpr int kSurfaceTailBytes = 4;

// What a surface remembers of the drawing done on it since it was last
// filled with one colour: up to this many boxes and single pixels. One more
// counts as the whole surface drawn.
inline constexpr int kMaxDrawnBoxes = 512;
inline constexpr int kMaxDrawnPixels = 2048;

// The text box shows at most this many characters of a file (descriptions,
// the about and information texts are a few hundred), and says so when a
// file is longer.
inline constexpr int kTextBoxCharacterLimit = 32768;

// The frame interval of the options ("snimkova_frekvence"), in milliseconds:
// 0 ticks as fast as the machine can, 1000 is one frame a second.
inline constexpr int kMaxFrameInterval = 1000;

inline constexpr int kKeyCount = 256;        // KeyDown[] by virtual-key code
inline constexpr int kInputStateCount = 36;  // InputUp..InputButton32

}  // namespace zerant
