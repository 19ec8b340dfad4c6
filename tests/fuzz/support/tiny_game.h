// The whole game over a tiny data tree: every picture the game asks for by
// name (a few pixels each), every sound (a few samples), a language and a
// description text. The fuzz targets that feed data files to the real
// loaders start a fresh game on such a tree for every input, so one input
// never sees what another left behind.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "media/platform/headless/headless_platform.h"
#include "shell/application.h"
#include "shell/game_window.h"

namespace zerant::fuzz {

// A fresh copy of the tiny tree (its pictures and sounds hard-linked from
// one template, so a copy costs a few file-system calls), removed with the
// object. Files a target adds go in with Write.
class TinyTree {
 public:
  TinyTree();
  ~TinyTree();
  TinyTree(const TinyTree&) = delete;
  TinyTree& operator=(const TinyTree&) = delete;

  const std::string& Root() const { return root_; }  // ends in "/"
  // Writes ROOT + relative, replacing what was there.
  void Write(const std::string& relative, const std::string& contents) const;

  // The language folder the tree's "Options.ini" chooses.
  static constexpr const char* kLanguage = "english";

 private:
  std::string root_;
};

// A game on the headless platform (no sound device), started on a tree.
class TinyGame {
 public:
  // Runs the start-up; args as the command line gives them ("PILOT_KEYS").
  explicit TinyGame(const TinyTree& tree, std::vector<std::string> args = {});
  ~TinyGame();

  TGameWindow& Game() { return *game_; }
  HeadlessPlatform& Platform() { return platform_; }

  // Idle passes as the message loop runs them: the clock moves by the
  // timer's interval, waiting events are delivered, the timer ticks.
  void Idle(int passes = 1);
  void Char(int code);
  // Moves the pointer, lets one frame see it there, and presses the button.
  void Click(int x, int y);
  // The key as the flight tick samples it.
  void Hold(int virtualKey, bool down);
  // A click in the middle of a menu button (as last drawn).
  void ClickButton(int button);

 private:
  void Deliver(const PlatformEvent& event);

  HeadlessPlatform platform_{false};
  std::unique_ptr<TGameWindow> game_;
  std::unique_ptr<TApplication> application_;
};

}  // namespace zerant::fuzz
