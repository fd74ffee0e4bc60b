// The headless script runner: drives a game with a text script of inputs and
// checks, one command a line. Its commands are a stable interface.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace stage {
class Stage;
class Clip;
}  // namespace stage
namespace platform {
class Store;
class FakeRandom;
class Device;
}  // namespace platform

namespace runner {

// The longest a script may pass at once: one day of game time, as a wait or
// as display frames. Longer would take the runner hours to step through.
constexpr long long kMaxWaitMs = 86400000;
constexpr long long kMaxFrames = 2592000;

struct Target {
  stage::Stage* stage = nullptr;
  platform::Store* store = nullptr;
  platform::FakeRandom* random = nullptr;  // for `random R`
  platform::Device* device = nullptr;      // to notice an exit
  // Writes a PNG of the screen; false with a reason when it cannot.
  std::function<bool(const std::string& file, std::string& why)> screenshot;
};

struct Line {
  int number = 0;
  std::string text;
  std::vector<std::string> words;
  std::vector<bool> quoted;
};

// Parses a script; false with a message for a malformed line.
bool parseScript(std::istream& in, std::vector<Line>& out, std::string& error);

// 0: every line ran and every expectation held; 1: the first failure
// (reported on `err`); 2: a malformed script.
int runScript(const Target& t, std::istream& script, const std::string& scriptName,
              std::ostream& out, std::ostream& err);

// The tree below a clip, one line a clip.
void dumpTree(const stage::Clip& c, std::ostream& out, int depth = 0);

}  // namespace runner
