/*
 * Holds the usage text and the parser that turns the arguments into Options. Parsing stops at the
 * first fault and leaves a message in error, so callers test that before they use the other
 * fields.
 */
#include "app/options.h"

#include <cstdlib>
#include <string>

#include "runner/runner.h"

namespace app {

std::string usage() {
  return "usage: vaultmere [options]\n"
         "  --fullscreen      start in full screen (F11 toggles)\n"
         "  --script FILE     run headless, driven by a script of inputs and checks\n"
         "                    (a wait is at most " +
         std::to_string(runner::kMaxWaitMs) + " ms, frames at most " +
         std::to_string(runner::kMaxFrames) +
         " at once)\n"
         "  --store PATH      keep progress in PATH (default: the user's data directory)\n"
         "  --stand-in-ads    headless: show the drawn stand-in ads (they cover the game\n"
         "                    when one is ready) instead of recording ad calls only\n"
         "  --real-http       headless: fetch room 13 over the network, not from a stand-in\n"
         "  --room13-url URL  fetch room 13's module from URL; it must still match the\n"
         "                    digest built into the game\n"
         "  --exit-after MS   close the window by itself after MS milliseconds\n"
         "  --help            show this text\n";
}

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves i past it, so that the loop does not read it
    // as an option. Its look does not matter: "--script --help" names a script called --help.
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
    else if (a == "--stand-in-ads")
      o.standInAds = true;
    else if (a == "--real-http")
      o.realHttp = true;
    else if (a == "--room13-url")
      value(o.room13Url);
    else if (a == "--store")
      value(o.storePath);
    else if (a == "--exit-after") {
      std::string v;
      value(v);
      // A missing value has already set its own message, which must not be replaced.
      if (o.error.empty()) {
        char* end = nullptr;
        long ms = std::strtol(v.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "500ms" leaves end at the m and is
        // refused. An empty string would leave end at the terminator and is tested by itself. The
        // upper bound, one day, keeps the result within int and also catches numbers too big for
        // long, which strtol turns into LONG_MAX.
        if (v.empty() || *end != '\0' || ms <= 0 || ms > 86400000)
          o.error = "--exit-after needs a number of milliseconds, not '" + v + "'";
        else
          o.exitAfterMs = int(ms);
      }
    } else
      o.error = "unknown option '" + a + "'";
    if (!o.error.empty()) break;
  }
  bool web = o.room13Url.rfind("http://", 0) == 0 || o.room13Url.rfind("https://", 0) == 0;
  if (o.error.empty() && !o.room13Url.empty() && !web)
    o.error = "--room13-url needs an http:// or https:// address, not '" + o.room13Url + "'";
  return o;
}

}  // namespace app
