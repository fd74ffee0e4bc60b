// Helpers for tests that run the real game in-process: a game on fake
// services with a store in memory (or a file), scripts run against it.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "app/game.h"
#include "app/options.h"
#include "runner/runner.h"

namespace testing_game {

inline std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// A fixture scene file from tests/fixtures.
inline std::pair<std::string, std::string> fixtureScene(const std::string& name) {
  std::string path = std::string(VM_SOURCE_DIR) + "/tests/fixtures/" + name;
  return {"tests/fixtures/" + name, readFile(path)};
}

struct TestGame {
  std::unique_ptr<app::Game> game;
  std::string out, err;

  explicit TestGame(app::GameOptions opts = {}, bool start = true)
      : TestGame(std::move(opts), platform::Services{}, start) {}

  // The same with some real services (those left null are fakes); they must
  // outlive the game.
  TestGame(app::GameOptions opts, platform::Services services, bool start = true) {
    if (opts.storePath.empty()) opts.memoryStore = true;
    game = std::make_unique<app::Game>(opts, services);
    if (start) game->start();
  }

  stage::Stage& stage() { return game->stage(); }

  // Runs a script; returns the runner's exit code, keeps its output.
  int run(const std::string& script) {
    runner::Target t = app::scriptTarget(*game);
    std::istringstream in(script);
    std::ostringstream o, e;
    int rc = runner::runScript(t, in, "script", o, e);
    out = o.str();
    err = e.str();
    return rc;
  }
};

}  // namespace testing_game
