// Every frame of every built-in design is entered with fake services; any
// name the code asks of the design's own tree that its scene lacks fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_game.h"

using testing_game::TestGame;

TEST(SceneNames, BuiltInScenesAreSound) {
  for (auto& p : app::Game::builtInSceneProblems()) ADD_FAILURE() << p;
}

TEST(SceneNames, EveryFrameOfEveryDesignFindsTheNamesItsCodeAsksFor) {
  const auto& lib = app::Game::builtInScenes();
  std::vector<std::string> faults;
  for (const std::string& name : lib.names()) {
    TestGame g;
    auto& st = g.stage();
    st.flush();
    std::string prefix;
    stage::ClipPtr probe;
    stage::Clip* c;
    if (name == "Main") {
      c = st.root();
      prefix = c->path();
    } else {
      st.clearMissingNames();
      probe = st.make(name, "probe");
      st.root()->addChild(probe);
      c = probe.get();
      prefix = c->path();
    }
    for (int f = 1; f <= c->totalFrames() && c->alive(); ++f) {
      c->gotoAndStop(f);
      st.advance(600);  // set-ups' 0 ms steps and short delays
    }
    for (auto& m : st.missingNames()) {
      if (m.where.rfind(prefix, 0) != 0) continue;  // asked of another tree
      faults.push_back("design " + name + ": " + m.where + " (design " + m.design + ", frame " +
                       std::to_string(m.frame) + ") has no '" + m.name + "'");
    }
  }
  for (auto& f : faults) ADD_FAILURE() << f;
}

TEST(SceneNames, EveryRegisteredClassHasAScene) {
  // Test-only classes bring their scenes in tests/fixtures.
  stage::SceneLibrary fixtures;
  for (auto& e :
       std::filesystem::directory_iterator(std::string(VM_SOURCE_DIR) + "/tests/fixtures"))
    if (e.path().extension() == ".scene") {
      auto [file, text] = testing_game::fixtureScene(e.path().filename().string());
      fixtures.parse(file, text);
    }
  const auto& lib = app::Game::builtInScenes();
  for (const std::string& name : stage::Registry::global().names())
    EXPECT_TRUE(lib.find(name) || fixtures.find(name))
        << "the class for design '" << name << "' has no scene";
}

TEST(SceneNames, NoDesignHasTwoClasses) {
  EXPECT_TRUE(stage::Registry::global().duplicates().empty())
      << stage::Registry::global().duplicates().front();
}
