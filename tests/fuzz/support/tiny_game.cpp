/*
 * Builds the tiny data tree and drives a game over it. A template holding every asked picture and
 * sound is written once per process in the scratch folder; each TinyTree recreates its folders and
 * hard-links its files, falling back to a copy, then writes its own options and language texts.
 * TinyGame builds the window and application on the headless platform and runs start-up at once.
 * Its input methods push one platform event and dispatch it immediately, while Idle moves the
 * clock by the game timer's interval before each pass.
 */
#include "support/tiny_game.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/asked_files.h"
#include "media/decode/bmp_writer.h"
#include "media/decode/jpeg_writer.h"
#include "support/fuzz_input.h"

namespace zerant::fuzz {

namespace {

// 8-bit mono at 11025 Hz, a handful of samples.
std::string TinyWave() {
  const std::string samples = "\x80\xA0\xC0\xA0\x80\x60\x40\x60";
  // Little-endian byte strings, the order WAVE headers use; the casts keep only the low byte of
  // each shift.
  auto le32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto le16 = [](uint16_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  // The PCM format block in WAVE field order: format tag 1, one channel, 11025 samples a second,
  // 11025 bytes a second (rate times a block of 1), block align 1, 8 bits.
  const std::string format = le16(1) + le16(1) + le32(11025) + le32(11025) + le16(1) + le16(8);
  // Each chunk size counts only the bytes after its own size field: here "WAVE" (4) + "fmt "
  // header (8) + format (16) + "data" header (8) + samples (8) gives 44, so the whole file is 52
  // bytes.
  const std::string body = "WAVEfmt " + le32(static_cast<uint32_t>(format.size())) + format +
                           "data" + le32(static_cast<uint32_t>(samples.size())) + samples;
  return "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
}

void WritePicture(const std::string& path, int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  // Every third pixel takes one colour and the rest the other, so no picture is a single flat
  // colour.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 3 == 0 ? 0xFF00FF : 0x40C080;
  // Only the last four characters choose the writer; any ending but ".jpg" gets a 24-bit BMP.
  const std::string extension = path.substr(path.size() - 4);
  if (extension == ".jpg") {
    WriteJpeg(path, width, height, pixels);
  } else {
    WriteBmp24(path, width, height, pixels);
  }
}

// The tree the copies link to, written once per process.
const std::string& Template() {
  // A static initialised by a lambda, so the template is written on the first call only and later
  // trees just reuse its path.
  static const std::string root = [] {
    const std::string folder = ScratchFolder() + "template/";
    std::filesystem::create_directories(folder + "DATA/Sounds");
    std::filesystem::create_directories(folder + "DATA/Campaign");
    // Every picture the game asks for but the flame strip, which is cut
    // into 99 x 95 cells at start-up and so has its full size.
    for (const char* name : kPicturesAsked) {
      // Ohen.jpg is written at 396 x 190, four by two cells of 99 x 95, so cutting it at start-up
      // finds every cell it expects.
      if (std::string(name) != "Ohen.jpg") WritePicture(folder + "DATA/" + name, 12, 10);
    }
    WritePicture(folder + "DATA/Ohen.jpg", 396, 190);
    for (const char* name : kSoundsAsked)
      WriteWholeFile(folder + "DATA/Sounds/" + name, TinyWave());
    return folder;
  }();
  return root;
}

}  // namespace

TinyTree::TinyTree() {
  static unsigned long counter = 0;
  // The counter gives tree1/, tree2/, and so on, so a tree never lands in a folder an earlier tree
  // of this process used.
  root_ = ScratchFolder() + "tree" + std::to_string(++counter) + "/";
  const std::string& source = Template();
  // The iterator lists a folder before its contents, so each folder exists before files are linked
  // into it; cutting off the template prefix leaves a path without a leading slash.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
    const std::string relative = entry.path().string().substr(source.size());
    if (entry.is_directory()) {
      std::filesystem::create_directories(root_ + relative);
    } else {
      std::error_code unlinkable;
      // A hard link shares the template's data at no copying cost; where the link fails, copy_file
      // makes a real copy and throws if that fails too.
      std::filesystem::create_hard_link(entry.path(), root_ + relative, unlinkable);
      if (unlinkable) std::filesystem::copy_file(entry.path(), root_ + relative);
    }
  }
  // The country entry must name the same folder as kLanguage, where the texts below are written.
  Write("Options.ini",
        "[GRAFIKA]\r\nsnimkova_frekvence=25\r\n[ZVUK]\r\nzvuk=1\r\n"
        "[OSTATNI]\r\ncountry=english\r\nfullscreen=0\r\n");
  std::string texts = "[ALLTEXTS]\r\n";
  // One entry for every number from 1 to kTextCount, so a lookup of any of them finds a text.
  for (int n = 1; n <= kTextCount; ++n)
    texts += std::to_string(n) + "=Text " + std::to_string(n) + "\r\n";
  Write(std::string(kLanguage) + "/Country.spe", texts);
  for (const char* name : {"none.txt", "About.txt", "informations.txt"}) {
    Write(std::string(kLanguage) + "/" + name, "A line of text\r\nand one more.\r\n");
  }
}

TinyTree::~TinyTree() {
  // Errors are ignored so a destructor never throws.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void TinyTree::Write(const std::string& relative, const std::string& contents) const {
  // Parent folders are made first, so a relative path may name folders the tree lacks.
  std::filesystem::create_directories(std::filesystem::path(root_ + relative).parent_path());
  WriteWholeFile(root_ + relative, contents);
}

// The members start in declaration order, platform_ then game_ then application_, which the
// initialisers need: the window takes the platform, the application takes the window.
TinyGame::TinyGame(const TinyTree& tree, std::vector<std::string> args)
    : game_(std::make_unique<TGameWindow>(platform_, tree.Root() + "zerant", std::move(args),
                                          tree.Root())),
      application_(std::make_unique<TApplication>(platform_, *game_)) {
  game_->Create();
}

TinyGame::~TinyGame() = default;

void TinyGame::Idle(int passes) {
  for (int i = 0; i < passes && !game_->Closed(); ++i) {
    // The step is at least 1, so a timer interval of zero still moves the clock.
    platform_.AdvanceClock(static_cast<uint32_t>(std::max(game_->Timer.Interval(), 1)));
    application_->DispatchPendingEvents();
    // Dispatching may close the game, and then the idle pass is skipped.
    if (!game_->Closed()) application_->IdlePass();
  }
}

void TinyGame::Deliver(const PlatformEvent& event) {
  // Dispatched at once without an idle pass, so the timer does not tick for a delivered event.
  platform_.PushEvent(event);
  application_->DispatchPendingEvents();
}

void TinyGame::Char(int code) {
  PlatformEvent event;
  event.type = PlatformEvent::Type::Char;
  event.Char = code;
  Deliver(event);
}

void TinyGame::Click(int x, int y) {
  platform_.SetCursor(x, y);
  PlatformEvent event;
  event.type = PlatformEvent::Type::MouseMove;
  event.X = x;
  event.Y = y;
  Deliver(event);
  // The menus test a click where their last frame saw the pointer.
  Idle(1);
  // The move event is reused with its coordinates kept and turned into a button 1 press; no
  // release follows.
  event.type = PlatformEvent::Type::MouseDown;
  event.Button = 1;
  Deliver(event);
}

void TinyGame::Hold(int virtualKey, bool down) {
  PlatformEvent event;
  event.type = down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
  event.Key = virtualKey;
  Deliver(event);
}

void TinyGame::ClickButton(int button) {
  // Integer midpoint of the bounds: Left 10 and Right 21 give x 15.
  const TRect& bounds = game_->MenuButtons[button].Bounds;
  Click((bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2);
}

}  // namespace zerant::fuzz
