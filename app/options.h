// Command-line options of the vaultmere program.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runner/runner.h"

namespace app {

struct Options {
  bool help = false;
  bool fullscreen = false;
  std::string script;       // run headless with this script
  std::string storePath;    // the progress store file
  bool realHttp = false;    // headless: downloads go to the network (room 13)
  bool standInAds = false;  // headless: our drawn ad layer instead of the recording fake
  std::string room13Url;    // room 13's module from here (its built-in digest still holds)
  int exitAfterMs = 0;      // the window closes itself after this long (0: never)
  std::string error;        // set when the command line is malformed
};

Options parseOptions(const std::vector<std::string>& args);
std::string usage();

// The game in a window (app/window.cpp). Returns the process exit code.
int runWindow(const Options& opts);
class Game;
// Writes a PNG of what the game's screen shows (null: not available).
std::function<bool(const std::string& file, std::string& why)> screenshotHook(Game& game);

// What the script runner drives in `game` (no screenshots).
runner::Target scriptTarget(Game& game);

// The game driven by a script, headless. Returns the runner's exit code.
int runHeadless(const Options& opts);

}  // namespace app
