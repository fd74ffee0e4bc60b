#include <fstream>
#include <iostream>

#include "app/game.h"
#include "app/options.h"
#include "runner/runner.h"

namespace app {

int runHeadless(const Options& opts) {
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
  Game game(go, {});
  game.start();
  runner::Target t;
  t.stage = &game.stage();
  t.store = game.services().store;
  t.random = game.fakeRandom;
  t.device = game.services().device;
  t.screenshot = screenshotHook(game);
  return runner::runScript(t, in, opts.script, std::cout, std::cerr);
}

}  // namespace app
