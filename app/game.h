// One running game: the scenes, the services and the stage with the shell at
// its root. The window and the script runner both drive one of these.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/fakes.h"
#include "platform/services.h"
#include "platform/stand_in_ads.h"
#include "stage/scene.h"
#include "stage/stage.h"

namespace app {

struct GameOptions {
  std::string storePath;  // empty: the user's data directory
  bool memoryStore = false;
  std::string rootDesign = "Main";
  // More scene files on top of the built-in ones (tests' fixture designs):
  // pairs of file name and text.
  std::vector<std::pair<std::string, std::string>> extraScenes;
  // Tests: the recording fake ads instead of the stand-in ad layer.
  bool fakeAds = false;
};

class Game {
 public:
  // Services not given are replaced by the fakes, owned here.
  Game(const GameOptions& opts, platform::Services given);
  ~Game();

  stage::Stage& stage() { return *stage_; }
  platform::Services& services() { return services_; }
  stage::Clip& root() { return *stage_->root(); }

  // The fakes standing in for services that were not given (null otherwise).
  platform::FakeSound* fakeSound = nullptr;
  platform::FakeBrowser* fakeBrowser = nullptr;
  platform::FakeHttp* fakeHttp = nullptr;
  platform::FakeAds* fakeAds = nullptr;
  platform::FakeDevice* fakeDevice = nullptr;
  platform::FakeRandom* fakeRandom = nullptr;
  // The ad layer drawn over the game, when ads were not given.
  platform::StandInAds* standInAds = nullptr;

  // The scene files built into the program; a fault in them is fatal and
  // named on stderr.
  static const stage::SceneLibrary& builtInScenes();
  // What was wrong with them (said on stderr at start; empty when sound).
  static const std::vector<std::string>& builtInSceneProblems();

  // Starts the shell (made from rootDesign) on the stage.
  void start();

 private:
  GameOptions opts_;
  platform::Services services_;
  std::vector<std::shared_ptr<void>> owned_;
  std::unique_ptr<stage::SceneLibrary> ownScenes_;
  std::unique_ptr<stage::Stage> stage_;
};

}  // namespace app
