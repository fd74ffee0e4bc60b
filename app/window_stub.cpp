// Until the window front end lands: no window, no screenshots.
#include <iostream>

#include "app/game.h"
#include "app/options.h"

namespace app {

int runWindow(const Options&) {
  std::cerr << "vaultmere: this build has no window; run headless with --script FILE\n";
  return 1;
}

std::function<bool(const std::string&, std::string&)> screenshotHook(Game&) { return nullptr; }

}  // namespace app
