// The headless runner's scripts: any text is read as a script or refused as
// malformed, and a script that reads runs against the real game on the
// recording services without a fault of the game's.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "runner/runner.h"
#include "tests/test_game.h"

namespace {

// Game time a script may ask for before it is not worth running here: the
// fuzzer looks for faults in reading and in commands, not in long waits.
constexpr double kMaxGameMs = 30000;

bool worthRunning(const std::vector<runner::Line>& lines) {
  double ms = 0;
  for (auto& l : lines) {
    if (l.words[0] == "wait") ms += std::strtod(l.words[1].c_str(), nullptr);
    if (l.words[0] == "frames") ms += std::strtod(l.words[1].c_str(), nullptr) * 34;
  }
  return !(ms > kMaxGameMs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<runner::Line> lines;
  std::string error;
  std::istringstream in(text);
  if (!runner::parseScript(in, lines, error) || !worthRunning(lines)) return 0;
  app::GameOptions go;
  go.fakeAds = true;
  testing_game::TestGame(go).run(text);
  return 0;
}
