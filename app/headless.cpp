#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/game.h"
#include "app/options.h"
#include "platform/http_curl.h"
#include "runner/runner.h"
#include "shell/remote_room.h"

namespace app {

runner::Target scriptTarget(Game& game) {
  runner::Target t;
  t.stage = &game.stage();
  t.store = game.services().store;
  t.random = game.fakeRandom;
  t.device = game.services().device;
  return t;
}

int runHeadless(const Options& opts) {
  // A folder opens like a file and reads as nothing: it would pass as an
  // empty script.
  std::error_code ec;
  if (std::filesystem::is_directory(opts.script, ec)) {
    std::cerr << "vaultmere: the script " << opts.script << " is a directory, not a file\n";
    return 2;
  }
  std::ifstream in(opts.script);
  if (!in) {
    std::cerr << "vaultmere: cannot read the script " << opts.script << "\n";
    return 2;
  }
  GameOptions go;
  go.storePath = opts.storePath;
  // Without --store a script starts from an empty store in memory, so runs
  // never touch the player's progress.
  go.memoryStore = opts.storePath.empty();
  // Scripts record ad calls unless they ask for the drawn ads: an ad that
  // pops up over a playthrough would hide what the script presses.
  go.fakeAds = !opts.standInAds;
  platform::CurlHttp http;
  platform::Services services;
  if (opts.realHttp) {
    // A script's clock does not wait for the network: each display frame
    // with a download running waits up to one frame's time for it instead.
    http.setWaitPerPoll(1000 / stage::kFrameRate);
    services.http = &http;
  }
  if (!opts.room13Url.empty()) shell::RemoteRoom::setAddress(opts.room13Url);
  Game game(go, services);
  game.start();
  runner::Target t = scriptTarget(game);
  t.screenshot = screenshotHook(game);
  return runner::runScript(t, in, opts.script, std::cout, std::cerr);
}

}  // namespace app
