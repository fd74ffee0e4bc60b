/*
 * Parses the command line and hands over to the script runner or the window; an error wins over
 * --help and exits with 2.
 */
#include <iostream>

#include "app/options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options opts = app::parseOptions(args);
  if (!opts.error.empty()) {
    std::cerr << "vaultmere: " << opts.error << "\n" << app::usage();
    return 2;
  }
  if (opts.help) {
    std::cout << app::usage();
    return 0;
  }
  if (!opts.script.empty()) return app::runHeadless(opts);
  return app::runWindow(opts);
}
