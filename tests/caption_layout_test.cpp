// Every caption of every room can be read: over every view of rooms 1 to
// 12, with every prop in the view shown at each of its frames in turn, each
// drawn text lies inside the screen and inside its own shape, no two drawn
// texts of one view cross, and no opaque shape is painted over a text.
// Panels and icons that rest out of view are checked where they rest, on
// their own. Texts are measured as the renderer lays them out.
//
// A failure prints every finding not excused (room, view, the prop's frame,
// the clips, their boxes), so that they can be worked through from the output.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "room_fixture.h"
#include "screen_check.h"

namespace {

using screen_check::Screen;
using screen_check::Text;
using stage::Clip;

// Deliberate exceptions: room (0: every room), finding, the two clips (a
// part of each one's path, or its design; "" matches any) and why the
// screen is right as it is.
struct Exception {
  int room;
  const char* kind;
  const char* a;
  const char* b;
  const char* reason;
};
const Exception kExceptions[] = {
    {0, "overlap", "hud.stop_mc", "",
     "the wait cover lies over the whole view for a moment while something moves: the view "
     "shows through it and takes no press, and its word sits over whatever is beneath"},
    {0, "overlap", "hud.panel_stop", "",
     "the panel cover lies over the view while a panel is open; the panel hides its word"},
    {0, "covered", "", "grty_2683", "a clue cover hides its clue until it is pressed"},
    {0, "covered", "", "frt5_2686", "a clue cover hides its clue until it is pressed"},
    // ---- room 5
    {5, "covered", "photo_mc.object2", "lev5_puz5",
     "the path drawing lies over the shut photo and hides itself as it opens it, so the open "
     "photo's key is never under the drawing; the check shows the photo open beneath it"},
    // ---- room 7
    {7, "covered", "soll10.mcc.mn.d", "soll10.car",
     "an oncoming car under the player's car is the crash itself: the run stops there and "
     "starts again, and the player's car is the one that must stay readable"},
    // ---- room 12
    {12, "covered", "", "dark.night",
     "before a lamp is lit the room lies under a heavy veil, as a dark room does: what is "
     "beneath shows through it dimly, and each lamp thins the veil so that everything reads"},
};

struct Finding {
  std::string kind, a, b, textA, textB;
  std::string designA, designB;
  stage::Rect boxA, boxB;
  std::string state;
  int states = 1;
};

class LayoutCheck {
 public:
  explicit LayoutCheck(int level) : level_(level), fx_(level) {}

  void run() {
    Clip& room = fx_.room();
    for (int f = 1; f <= room.totalFrames(); ++f) checkView(f);
  }

  // Findings not excused, and the text of all of them.
  std::vector<const Finding*> open() const {
    std::vector<const Finding*> out;
    for (auto& [k, f] : findings_)
      if (!excused(f)) out.push_back(&f);
    return out;
  }
  std::string report(const std::vector<const Finding*>& list) const {
    std::ostringstream os;
    for (auto* f : list) {
      os << "room " << level_ << ", " << f->state << ": " << f->kind << "\n    " << f->a << " \""
         << f->textA << "\" " << screen_check::show(f->boxA) << "\n";
      if (f->kind == "covered")
        os << "    by " << f->b << " " << screen_check::show(f->boxB) << "\n";
      else if (!f->b.empty())
        os << "    " << f->b << " \"" << f->textB << "\" " << screen_check::show(f->boxB) << "\n";
      if (f->states > 1) os << "    (in " << f->states << " states)\n";
    }
    return os.str();
  }
  size_t states() const { return states_; }

 private:
  Clip& room() { return fx_.room(); }
  stage::Stage& stage() { return fx_.g.stage(); }

  std::string viewName(int f) {
    std::string label = room().currentLabel();
    std::string s = "frame " + std::to_string(f);
    if (!label.empty()) s += " \"" + label + "\"";
    if (room().currentFrame() != f)
      s += " (it shows frame " + std::to_string(room().currentFrame()) + ")";
    return s;
  }

  // Shows view f afresh: its props made anew at their first frame.
  void enter(int f) {
    int other = f == 1 ? 2 : 1;
    if (room().totalFrames() > 1) room().gotoAndStop(other);
    stage().flush();
    room().gotoAndStop(f);
    stage().flush();
  }

  // Multi-frame clips under a clip, by path below the room.
  void multiFrame(const Clip& c, std::vector<std::string>& out) {
    for (auto& ch : c.children()) {
      if (ch->totalFrames() > 1) out.push_back(screen_check::pathBelow(ch.get(), &room()));
      multiFrame(*ch, out);
    }
  }

  void checkView(int f) {
    enter(f);
    std::string view = viewName(f);
    check(view, nullptr);
    std::vector<std::string> props;
    multiFrame(room(), props);
    std::set<std::string> base(props.begin(), props.end());
    for (auto& path : props) {
      enter(f);
      if (room().currentFrame() != f) return;
      Clip* c = room().findPath(path);
      if (c) vary(f, view, c->shared_from_this(), base, 0);
    }
  }

  // Shows a prop at each of its frames; what its frames newly hold is
  // shown at each of its frames too.
  void vary(int f, const std::string& view, stage::ClipPtr c, const std::set<std::string>& base,
            int depth) {
    std::string path = screen_check::pathBelow(c.get(), &room());
    int first = c->currentFrame();
    for (int g = 1; g <= c->totalFrames(); ++g) {
      if (g == first) continue;
      c->gotoAndStop(g);
      stage().flush();
      if (!c->alive() || room().currentFrame() != f) return;
      std::string state = view + ", " + path + " at frame " + std::to_string(g);
      check(state, c.get());
      if (depth >= 2) continue;
      std::vector<std::string> inner;
      multiFrame(*c, inner);
      for (auto& p : inner) {
        if (base.count(p)) continue;
        if (Clip* d = room().findPath(p)) {
          vary(f, state, d->shared_from_this(), base, depth + 1);
          if (!c->alive() || room().currentFrame() != f) return;
          if (c->currentFrame() != g) {
            c->gotoAndStop(g);
            stage().flush();
          }
        }
      }
    }
  }

  std::string name(const Clip* c) {
    if (fx_.room().contains(c) || c == &fx_.room()) return screen_check::pathBelow(c, &room());
    return c->path();
  }

  void add(const std::string& state, const std::string& kind, const Text& a, const Text* b) {
    Finding f;
    f.kind = kind;
    f.a = name(a.clip);
    f.designA = a.clip->designName();
    f.textA = a.text;
    f.boxA = a.box;
    if (b) {
      f.b = name(b->clip);
      f.designB = b->clip->designName();
      f.textB = b->text;
      f.boxB = b->box;
      if (kind != "covered" && f.b < f.a) {
        std::swap(f.a, f.b);
        std::swap(f.designA, f.designB);
        std::swap(f.textA, f.textB);
        std::swap(f.boxA, f.boxB);
      }
    }
    f.state = state;
    std::string key = kind + "|" + f.a + "|" + f.designA + "|" + f.textA + "|" + f.b + "|" +
                      f.designB + "|" + f.textB;
    auto it = findings_.find(key);
    if (it == findings_.end())
      findings_.emplace(key, f);
    else
      ++it->second.states;
  }

  void addCover(const std::string& state, const Text& t, const Clip* by) {
    Text shape;
    shape.clip = by;
    shape.box = by->bounds().value_or(stage::Rect{});
    add(state, "covered", t, &shape);
  }

  void check(const std::string& state, const Clip* focus) {
    ++states_;
    Screen s = screen_check::read(stage());
    std::vector<const Clip*> group(s.texts.size());
    std::vector<bool> hiddenText(s.texts.size());
    for (size_t i = 0; i < s.texts.size(); ++i) {
      group[i] = s.restingOutOfView(s.texts[i].clip);
      hiddenText[i] = s.underCover(s.texts[i]);
    }
    auto inFocus = [&](const Text& t) { return !focus || screen_check::isAncestor(focus, t.clip); };
    for (size_t i = 0; i < s.texts.size(); ++i) {
      const Text& t = s.texts[i];
      bool mine = inFocus(t);
      if (mine && !group[i] && !screen_check::onScreen(t.box)) add(state, "off screen", t, nullptr);
      if (mine && !screen_check::insideItsShape(t)) add(state, "outside its shape", t, nullptr);
      bool hidden = hiddenText[i];
      if (mine && hidden) {
        for (auto& c : s.covers)
          if (c.order > t.order && screen_check::crossesAny(t.lines, {c.box})) {
            // Only covers in the same place count: a panel resting out of
            // view does not cover the room's view, nor the view a panel.
            if (s.restingOutOfView(c.clip) != group[i]) continue;
            addCover(state, t, c.clip);
            break;
          }
      }
      if (hidden) continue;
      for (size_t j = i + 1; j < s.texts.size(); ++j) {
        const Text& u = s.texts[j];
        if (group[j] != group[i] || !(mine || inFocus(u)) || hiddenText[j]) continue;
        if (screen_check::crossesAny(t.lines, u.lines)) add(state, "overlap", t, &u);
      }
    }
  }

  bool excused(const Finding& f) const {
    for (auto& e : kExceptions) {
      if ((e.room && e.room != level_) || f.kind != e.kind) continue;
      auto has = [](const std::string& path, const std::string& design, const char* part) {
        return !*part || path.find(part) != std::string::npos || design == part;
      };
      if ((has(f.a, f.designA, e.a) && has(f.b, f.designB, e.b)) ||
          (has(f.b, f.designB, e.a) && has(f.a, f.designA, e.b)))
        return true;
    }
    return false;
  }

  int level_;
  testing_game::RoomFixture<stage::Clip> fx_;
  std::map<std::string, Finding> findings_;
  size_t states_ = 0;
};

class CaptionLayout : public ::testing::TestWithParam<int> {};

TEST_P(CaptionLayout, EveryViewEveryFrame) {
  int level = GetParam();
  LayoutCheck check(level);
  check.run();
  auto open = check.open();
  std::string text = check.report(open);
  EXPECT_TRUE(open.empty()) << open.size() << " findings in " << check.states()
                            << " states of room " << level << ":\n"
                            << text;
}

INSTANTIATE_TEST_SUITE_P(Rooms, CaptionLayout, ::testing::Range(1, 13));

}  // namespace
