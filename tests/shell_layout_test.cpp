// Every control a screen wires is on the screen and pressable at its
// centre: nothing of the layout, the banner included, lies over it.
#include <gtest/gtest.h>

#include "shell_support.h"

using shell::Main;
using shell_test::kToMenu;
using shell_test::mainOf;
using testing_game::TestGame;

namespace {

bool wired(const stage::Clip& c) {
  using stage::Ev;
  return c.hasHandlers(Ev::Press) || c.hasHandlers(Ev::Click);
}

void collect(stage::Clip& c, std::vector<stage::Clip*>& out) {
  if (!c.visible()) return;
  if (wired(c) && &c != c.stage().root()) out.push_back(&c);
  for (auto& ch : c.children()) collect(*ch, out);
}

// Faults of the controls shown now under `top` (what lies in front of the
// rest: an open list or panel).
std::vector<std::string> faults(TestGame& g, const std::string& where, stage::Clip& top) {
  std::vector<std::string> out;
  std::vector<stage::Clip*> controls;
  collect(top, controls);
  for (stage::Clip* c : controls) {
    auto b = c->bounds();
    if (!b) continue;
    auto p = b->centre();
    // Tiles of other pages wait beside the window, under its covers.
    bool tile = c->name().rfind("levl", 0) == 0;
    if (tile && (p.x < 150 || p.x > 1130)) continue;
    // Entries of the more-games strip outside its window, under its bands.
    bool entry = c->name().rfind("link", 0) == 0;
    if (entry && (p.y < 117 || p.y > 603)) continue;
    if (b->x < 0 || b->y < 0 || b->right() > stage::kScreenW || b->bottom() > stage::kScreenH) {
      out.push_back(where + ": " + c->path() + " reaches off the screen");
      continue;
    }
    stage::Clip* top = g.stage().hitTest(p.x, p.y);
    if (!top || !(top == c || c->contains(top)))
      out.push_back(where + ": " + c->path() + " is covered by " + (top ? top->path() : "nothing"));
  }
  return out;
}

}  // namespace

TEST(Layout, EveryWiredControlIsOnScreenAndPressable) {
  TestGame g;  // with the stand-in banner over every screen
  std::vector<std::string> all;
  auto check = [&](const std::string& where, const char* front = nullptr) {
    g.stage().flush();
    stage::Clip& root = *g.stage().root();
    auto f = faults(g, where, front ? root.at_path(front) : root);
    all.insert(all.end(), f.begin(), f.end());
  };
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  check("main menu");
  ASSERT_EQ(g.run("hover Main.combobox\n"), 0) << g.err;
  check("main menu, list open", "langbox");
  ASSERT_EQ(g.run("move 100 300\ntap Main.play_btn\n"), 0) << g.err;
  check("level page");
  for (int page = 1; page <= shell::kLastPage; ++page) {
    ASSERT_EQ(g.run("tap Main.prevlevel\nwait 1000\n"), 0) << g.err;
    check("level page " + std::to_string(page));
  }
  Main& m = mainOf(g);
  m.showGamesPanel();
  g.stage().advance(700);
  check("more-games panel", "gamesPanel_mc");
  for (int step = 0; step < 14; ++step) {
    ASSERT_EQ(g.run("tap Main.gamesPanel_mc.up_mc\nwait 500\n"), 0) << g.err;
    check("more-games panel, step " + std::to_string(step + 1), "gamesPanel_mc");
  }
  ASSERT_EQ(g.run("tap Main.gamesPanel_mc.close_mc\nwait 700\n"), 0) << g.err;
  m.setLev(4);
  m.showScreen("addlevel");
  check("game screen");
  ASSERT_EQ(g.run("tap Main.options\nwait 500\n"), 0) << g.err;
  check("options panel", "optionsPanel");
  m.showScreen("escapepage");
  check("level complete");
  m.showTotals();
  check("totals");
  m.showScreen("compage");
  check("final page");
  ASSERT_EQ(g.run("key back\n"), 0) << g.err;
  check("exit confirmation", "gamesClose_mc");
  for (auto& f : all) ADD_FAILURE() << f;
}
