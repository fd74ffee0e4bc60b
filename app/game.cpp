/*
 * Assembles a game from the services the caller passes in: the constructor puts owned replacements
 * where it finds null, picks the scene library and creates the stage on both. The replacements
 * live in owned_, while services_ and the public pointers merely refer to them. start() comes
 * after construction and sets up the polling of downloads before it makes the root clip.
 */
#include "app/game.h"

#include <cstdio>
#include <cstdlib>

#include "platform/file_store.h"

namespace app {

namespace {
struct BuiltIn {
  stage::SceneLibrary lib;
  std::vector<std::string> problems;
  BuiltIn() {
    lib.loadEmbedded(problems);
    for (auto& p : problems) std::fprintf(stderr, "vaultmere: scene fault: %s\n", p.c_str());
  }
};
// Built on the first call and kept until the program ends, so the scenes are loaded and their
// faults printed once however many games are made.
const BuiltIn& builtIn() {
  static BuiltIn b;
  return b;
}
}  // namespace

const stage::SceneLibrary& Game::builtInScenes() { return builtIn().lib; }
const std::vector<std::string>& Game::builtInSceneProblems() { return builtIn().problems; }

// A shared_ptr<void> remembers how to delete the real type, so one list can own objects of
// unrelated classes.
template <class T>
static T* own(std::vector<std::shared_ptr<void>>& owned, std::shared_ptr<T> p) {
  owned.push_back(p);
  return p.get();
}

Game::Game(const GameOptions& opts, platform::Services given) : opts_(opts), services_(given) {
  using namespace platform;
  if (!services_.sound) services_.sound = fakeSound = own(owned_, std::make_shared<FakeSound>());
  if (!services_.store) {
    if (opts.memoryStore)
      services_.store = own(owned_, std::make_shared<MemoryStore>());
    else
      services_.store =
          own(owned_, std::make_shared<FileStore>(opts.storePath.empty() ? FileStore::defaultPath()
                                                                         : opts.storePath));
  }
  if (!services_.browser)
    services_.browser = fakeBrowser = own(owned_, std::make_shared<FakeBrowser>());
  if (!services_.http) services_.http = fakeHttp = own(owned_, std::make_shared<FakeHttp>());
  if (!services_.ads) {
    if (opts.fakeAds)
      services_.ads = fakeAds = own(owned_, std::make_shared<FakeAds>());
    else
      services_.ads = standInAds = own(owned_, std::make_shared<StandInAds>());
  }
  if (!services_.device)
    services_.device = fakeDevice = own(owned_, std::make_shared<FakeDevice>());
  if (!services_.random)
    services_.random = fakeRandom = own(owned_, std::make_shared<FakeRandom>());
  const stage::SceneLibrary* scenes = &builtInScenes();
  if (!opts.extraScenes.empty()) {
    // The built-in library is shared by all games and const, so extra scenes are parsed into a
    // private copy.
    ownScenes_ = std::make_unique<stage::SceneLibrary>(builtInScenes());
    for (auto& [file, text] : opts.extraScenes) ownScenes_->parse(file, text);
    scenes = ownScenes_.get();
  }
  stage_ = std::make_unique<stage::Stage>(*scenes, services_);
  // The stage needs services_ complete, ads included, so the ad layer is made before it and
  // attached afterwards.
  if (standInAds) standInAds->attach(*stage_);
}

// The stage goes first, while the services and scenes it was built on still exist.
Game::~Game() { stage_.reset(); }

void Game::start() {
  // Downloads are answered on the game thread, once a display frame.
  auto* http = services_.http;
  stage_->onEnterFrame(&stage_->overlay(), "http", [http] { http->poll(); });
  stage_->makeRoot(opts_.rootDesign);
}

}  // namespace app
