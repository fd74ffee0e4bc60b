#include "app/options.h"

namespace app {

std::string usage() {
  return "usage: vaultmere [options]\n"
         "  --fullscreen      start in full screen (F11 toggles)\n"
         "  --script FILE     run headless, driven by a script of inputs and checks\n"
         "  --store PATH      keep progress in PATH (default: the user's data directory)\n"
         "  --help            show this text\n";
}

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        o.error = a + " needs a value";
        return;
      }
      into = args[++i];
    };
    if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--script")
      value(o.script);
    else if (a == "--store")
      value(o.storePath);
    else
      o.error = "unknown option '" + a + "'";
    if (!o.error.empty()) break;
  }
  return o;
}

}  // namespace app
