// Level 13: the room that is not part of the program. The game screen's
// start for level 13 fetches the room's code module from the address in
// `URLArray` place 13, checks the SHA-256 of the whole body against the digest
// configured with that address, loads it as code into a holder `ldr` and adds
// `ldr` to `cont_mc`, on top. Nothing is cached; each entry fetches again.
//
// What the module gets of the shell is what a built-in room gets, reached
// through shell::Main::of(clip) from its place in the stage: startLevelTimer /
// tId(13) and timerFunc(13) for level 13's timer, scoreFunc(13), incFunc(),
// interAdFun(), ophide(), options(), lev() (13) and showScreen("escapepage").
//
// A failed fetch, an error answer, a wrong digest or a module that does not
// load all end alike: a line on stderr, `loader_mc` stays shown, nothing is
// added. A fetch still running when the player leaves the game screen is
// dropped, so a module never shows on another screen, and the game screen
// never holds two modules.
#pragma once

#include <array>
#include <string>

#include "shell/main.h"

namespace shell {

struct RemoteRoomSettings {
  std::array<std::string, kLevels + 1> URLArray;  // by level; only place 13 is used
  std::string digest;                             // SHA-256 of the module (hex)
};

class RemoteRoom {
 public:
  // The game screen's start for level 13 (`loader_mc` is already shown).
  static void start(Main& main);
  // Drops a fetch or load still running for this shell; what is on screen
  // stays. For the game screen's leaving path (a fetch that ends after the
  // screen has gone is dropped in any case).
  static void cancel(Main& main);
  // A fetch for this shell is running.
  static bool fetching(Main& main);

  // The settings built into the program: by default the sample module served
  // from a loopback port, with the sample module's own digest.
  static RemoteRoomSettings builtInSettings();
  static const RemoteRoomSettings& settings();
  // Points level 13 elsewhere for the rest of the run (tests).
  static void setSettings(RemoteRoomSettings s);
  // Fetches room 13 from another address, still checked against the digest
  // configured (--room13-url: the built-in one).
  static void setAddress(const std::string& url);
};

}  // namespace shell
