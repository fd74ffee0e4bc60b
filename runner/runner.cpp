/*
 * Turns a text script into commands, plays them against a stage and stops at the first failure.
 * parseScript checks the whole script before anything runs, so a malformed last line means that no
 * command is played. runScript then hands each Line to one Run, whose exec finds clips through
 * resolve and tapPoint and reports trouble by throwing Failure, which runScript turns into a
 * message and an exit code. exec indexes the words of a line without checking their number, so it
 * depends on the argument counts that parseScript enforces.
 */
#include "runner/runner.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "platform/fakes.h"
#include "platform/services.h"
#include "stage/stage.h"

namespace runner {

using stage::Clip;
using stage::Value;

namespace {

// Argument counts: min, max.
const std::map<std::string, std::pair<size_t, size_t>> kCommands = {
    {"tap", {1, 1}},    {"down", {1, 1}},   {"up", {0, 0}},         {"move", {2, 2}},
    {"drag", {3, 3}},   {"key", {1, 1}},    {"deactivate", {0, 0}}, {"activate", {0, 0}},
    {"wait", {1, 1}},   {"frames", {1, 1}}, {"random", {1, 1}},     {"hover", {1, 1}},
    {"expect", {2, 3}}, {"dump", {0, 1}},   {"screenshot", {1, 1}},
};

// A finite number: "nan", "inf" and what overflows to it are none.
bool isNumber(const std::string& s, double* out = nullptr) {
  // strtod converts nothing here and leaves end on the terminator, so without this test a quoted
  // empty word would pass as 0.
  if (s.empty()) return false;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // The whole word must be used up: "12px" stops at the p and is refused.
  if (*end != '\0' || !std::isfinite(d)) return false;
  if (out) *out = d;
  return true;
}

std::string describe(const Clip* c) {
  if (!c) return "nothing";
  std::string p = c->path();
  if (!c->designName().empty() && c->designName() != c->name()) p += " (" + c->designName() + ")";
  return p;
}

// A visible clip inside a hidden parent is not shown, so the walk goes up to the root. Alpha plays
// no part in it.
bool shownOnScreen(const Clip& c) {
  for (const Clip* p = &c; p; p = p->parent())
    if (!p->visible()) return false;
  return true;
}

// Carries just the reason; runScript adds the script name, line number and line text when it
// catches one.
struct Failure {
  std::string what;
};

// Holds references to the target and the output stream, so both must outlive it.
class Run {
 public:
  Run(const Target& t, std::ostream& out) : t_(t), out_(out) {}

  // Throws Failure.
  void exec(const Line& l) {
    const auto& w = l.words;
    const std::string& cmd = w[0];
    auto& st = *t_.stage;
    // The two commands that inspect state still work after an exit, so a script can check how the
    // game ended.
    if (exited() && cmd != "expect" && cmd != "dump")
      throw Failure{"the game has exited; nothing more can be done"};
    if (cmd == "tap") {
      Clip& c = resolve(w[1]);
      // tapPoint throws before any pointer event is sent, so a failed tap leaves no press held
      // down.
      auto p = tapPoint(c, w[1]);
      st.pointerDown(p.x, p.y);
      st.flush();
      st.pointerUp(p.x, p.y);
    } else if (cmd == "down") {
      Clip& c = resolve(w[1]);
      auto p = tapPoint(c, w[1]);
      st.pointerDown(p.x, p.y);
    } else if (cmd == "up") {
      // The release happens wherever the pointer now is, so a move after `down` decides where it
      // lands.
      auto p = st.pointer();
      st.pointerUp(p.x, p.y);
    } else if (cmd == "move") {
      st.pointerMove(num(w[1]), num(w[2]));
    } else if (cmd == "drag") {
      Clip& c = resolve(w[1]);
      auto from = tapPoint(c, w[1]);
      // The end point is absolute, in the same coordinates as the tap point, not an offset from
      // the clip.
      double tx = num(w[2]), ty = num(w[3]);
      st.pointerDown(from.x, from.y);
      st.flush();
      const int steps = 10;
      for (int i = 1; i <= steps; ++i) {
        // Ten even steps, each flushed, let the game follow the path. From x 100 to 300, step 3 is
        // 100 + 200 * 3 / 10 = 160 and step 10 reaches 300.
        st.pointerMove(from.x + (tx - from.x) * i / steps, from.y + (ty - from.y) * i / steps);
        st.flush();
      }
      st.pointerUp(tx, ty);
    } else if (cmd == "key") {
      // Key names are checked here and not while parsing, so a wrong one ends the run with 1 after
      // the earlier lines have played.
      if (w[1] != "back") throw Failure{"unknown key '" + w[1] + "' (known: back)"};
      st.backKey();
    } else if (cmd == "deactivate") {
      st.deactivate();
    } else if (cmd == "activate") {
      st.activate();
    } else if (cmd == "wait") {
      // The cast drops fractions: `wait 16.7` advances 16 ms.
      st.advance(static_cast<int64_t>(num(w[1])));  // parsing bounded it
    } else if (cmd == "frames") {
      st.frames(static_cast<int>(num(w[1])));
    } else if (cmd == "random") {
      if (!t_.random) throw Failure{"this game has a real random source"};
      t_.random->setFixed(num(w[1]));
    } else if (cmd == "hover") {
      Clip& c = resolve(w[1]);
      // Unlike a tap, a hover needs just an area: the clip may be hidden or covered by another.
      auto b = c.bounds();
      if (!b) throw Failure{w[1] + " has no area"};
      st.pointerMove(b->centre().x, b->centre().y);
    } else if (cmd == "expect") {
      expect(l);
    } else if (cmd == "dump") {
      Clip& c = w.size() > 1 ? resolve(w[1]) : *st.root();
      dumpTree(c, out_);
    } else if (cmd == "screenshot") {
      if (!t_.screenshot) throw Failure{"screenshots are not available in this build"};
      std::string why;
      if (!t_.screenshot(w[1], why)) throw Failure{"screenshot failed: " + why};
    }
    st.flush();
  }

  bool exited() const { return t_.device && t_.device->exitRequested(); }

 private:
  double num(const std::string& s) {
    double d;
    if (!isNumber(s, &d)) throw Failure{"'" + s + "' is not a number"};
    return d;
  }

  // Accepts "Main" or the root's own name for the root itself, and strips a leading "Main." from
  // longer paths, so "Main.door.lock" is looked up as "door.lock".
  Clip& resolve(const std::string& path) {
    Clip* root = t_.stage->root();
    if (!root) throw Failure{"the game has no root"};
    if (path == "Main" || path == root->name()) return *root;
    std::string p = path;
    if (p.rfind("Main.", 0) == 0) p = p.substr(5);
    Clip* c = root->findPath(p);
    if (!c) {
      // Name the deepest part that exists.
      std::string have;
      // Walks the path again one part at a time, purely to word the error. For "door.lock.pin"
      // without a lock, `have` is "door" when `lock` fails, giving "door has no child 'lock'".
      Clip* cur = root;
      size_t start = 0;
      while (cur) {
        size_t dot = p.find('.', start);
        std::string part = p.substr(start, dot == std::string::npos ? dot : dot - start);
        Clip* next = cur->find(part);
        if (!next) next = cur->memberClip(part);
        if (!next) {
          throw Failure{path + " is missing: " + (have.empty() ? "the root" : have) +
                        " has no child '" + part + "'"};
        }
        have += (have.empty() ? "" : ".") + part;
        cur = next;
        if (dot == std::string::npos) break;
        start = dot + 1;
      }
      // Reached when the walk finds each part although findPath did not.
      throw Failure{path + " is missing"};
    }
    return *c;
  }

  stage::Point tapPoint(Clip& c, const std::string& path) {
    if (!shownOnScreen(c)) throw Failure{path + " is hidden"};
    auto b = c.bounds();
    if (!b) throw Failure{path + " has no area to press"};
    auto p = b->centre();
    Clip* top = t_.stage->hitTest(p.x, p.y);
    // A hit on something inside the clip counts as a hit on the clip. The centre alone is tried,
    // so a clip covered there fails even if its edges are free.
    if (!top || !(top == &c || c.contains(top))) {
      std::ostringstream os;
      os << path << " cannot be pressed: at (" << stage::formatNumber(p.x) << ", "
         << stage::formatNumber(p.y) << ") the topmost object is " << describe(top);
      throw Failure{os.str()};
    }
    return p;
  }

  // The built-in names are tested first, so a clip's own member called "x" or "text" cannot be
  // read through here. An empty result can come from the member lookup alone.
  std::optional<Value> property(Clip& c, const std::string& prop) {
    if (prop == "visible") return Value(c.visible());
    if (prop == "frame") return Value(c.currentFrame());
    if (prop == "label") return Value(c.currentLabel());
    if (prop == "text") return Value(c.text());
    if (prop == "alpha") return Value(c.alpha());
    if (prop == "x") return Value(c.x());
    if (prop == "y") return Value(c.y());
    if (prop == "scaleX") return Value(c.scaleX());
    if (prop == "scaleY") return Value(c.scaleY());
    if (prop == "rotation") return Value(c.rotation());
    if (prop == "design") return Value(c.designName());
    if (prop == "caption") return Value(c.look().caption);
    if (prop == "hand") return Value(c.handCursor());
    if (prop == "selected") return Value(c.selected());
    if (prop == "glow") return Value(c.glow().has_value());
    if (prop == "playing") return Value(c.playing());
    if (prop == "children") return Value(static_cast<int>(c.children().size()));
    return c.member(prop);
  }

  void expect(const Line& l) {
    const auto& w = l.words;
    if (w[1] == "screen") {
      if (w.size() != 3) throw Failure{"expect screen takes one label"};
      Clip* root = t_.stage->root();
      std::string have = root->currentLabel();
      // A screen without a label goes by its frame number, so on frame 3 the script writes `expect
      // screen 3`.
      if (have.empty()) have = std::to_string(root->currentFrame());
      if (have != w[2]) throw Failure{"the screen is " + have};
      return;
    }
    // The parser allows two or three arguments because the screen form takes one fewer; the exact
    // count is settled here.
    if (w.size() != 4) throw Failure{"expect takes PATH PROPERTY VALUE"};
    const std::string& lit = w[3];
    bool quoted = l.quoted[3];
    if (w[1] == "store") {
      auto v = t_.store ? t_.store->get(w[2]) : std::nullopt;
      if (!v) {
        // A bare `absent` means that there is no value, while a quoted "absent" is compared as
        // text. A target without a store behaves like an empty one.
        if (lit == "absent" && !quoted) return;
        throw Failure{"the store holds nothing for " + w[2]};
      }
      if (!matches(*v, lit, quoted)) throw Failure{"the store holds " + show(*v) + " for " + w[2]};
      return;
    }
    Clip& c = resolve(w[1]);
    auto v = property(c, w[2]);
    if (!v && lit == "absent" && !quoted) return;
    if (!v) throw Failure{w[1] + " has no member '" + w[2] + "'"};
    if (!matches(*v, lit, quoted)) throw Failure{w[1] + " " + w[2] + " is " + show(*v)};
  }

  // Quotes ask for an exact comparison of text; a bare word leaves the comparison with the value
  // to matchesLiteral.
  static bool matches(const Value& v, const std::string& lit, bool quoted) {
    if (quoted) return v.asString() == lit;
    return stage::matchesLiteral(v, lit);
  }

  // Strings are shown in quotes, so a failure message tells the text "3" from the number 3.
  static std::string show(const Value& v) {
    if (v.isString()) return "\"" + v.asString() + "\"";
    return v.str();
  }

  const Target& t_;
  std::ostream& out_;
};

}  // namespace

// Lines are appended to `out` as they pass, so after a false return it still holds those before
// the bad one; runScript then discards them.
bool parseScript(std::istream& in, std::vector<Line>& out, std::string& error) {
  std::string text;
  int n = 0;
  while (std::getline(in, text)) {
    // Blank and comment lines are counted too, so reported numbers match the script as an editor
    // shows it.
    ++n;
    // A script with CRLF line ends would otherwise carry the '\r' into its last word.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    Line l;
    l.number = n;
    l.text = text;
    size_t i = 0;
    bool bad = false;
    while (i < text.size()) {
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
      if (i >= text.size()) break;
      // A # opens a comment just at the first word; in `tap #x` it is part of the argument.
      if (text[i] == '#' && l.words.empty()) break;
      if (text[i] == '"') {
        // There are no escapes, so the next quote closes the word. A quote opens a word only at
        // its start: a"b stays one plain word.
        size_t close = text.find('"', i + 1);
        if (close == std::string::npos) {
          bad = true;
          break;
        }
        l.words.push_back(text.substr(i + 1, close - i - 1));
        l.quoted.push_back(true);
        i = close + 1;
      } else {
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
        l.words.push_back(text.substr(i, j - i));
        // Kept in step with `words`, since expect reads both at the same index.
        l.quoted.push_back(false);
        i = j;
      }
    }
    if (bad) {
      error = "line " + std::to_string(n) + ": unclosed quote: " + text;
      return false;
    }
    if (l.words.empty()) continue;
    auto it = kCommands.find(l.words[0]);
    if (it == kCommands.end()) {
      error = "line " + std::to_string(n) + ": unknown command '" + l.words[0] + "': " + text;
      return false;
    }
    size_t args = l.words.size() - 1;
    if (args < it->second.first || args > it->second.second) {
      error = "line " + std::to_string(n) + ": wrong number of arguments: " + text;
      return false;
    }
    const std::string& c = l.words[0];
    bool numeric = (c == "wait" || c == "frames" || c == "random");
    double value = 0;
    if (numeric && !isNumber(l.words[1], &value)) {
      error = "line " + std::to_string(n) + ": '" + l.words[1] + "' is not a number: " + text;
      return false;
    }
    if (c == "move" && (!isNumber(l.words[1]) || !isNumber(l.words[2]))) {
      error = "line " + std::to_string(n) + ": move takes X Y: " + text;
      return false;
    }
    if (c == "drag" && (!isNumber(l.words[2]) || !isNumber(l.words[3]))) {
      error = "line " + std::to_string(n) + ": drag takes PATH X Y: " + text;
      return false;
    }
    if ((c == "wait" || c == "frames") && value < 0) {
      error = "line " + std::to_string(n) + ": time cannot go back: " + text;
      return false;
    }
    // The limits are tested on the double, before exec casts it to an integer type that might not
    // hold a larger value.
    if (c == "wait" && value > double(kMaxWaitMs)) {
      error = "line " + std::to_string(n) + ": a wait is at most " + std::to_string(kMaxWaitMs) +
              " ms: " + text;
      return false;
    }
    if (c == "frames" && value > double(kMaxFrames)) {
      error = "line " + std::to_string(n) + ": frames are at most " + std::to_string(kMaxFrames) +
              " at once: " + text;
      return false;
    }
    // A random source's draws lie in [0, 1).
    if (c == "random" && !(value >= 0 && value < 1)) {
      error = "line " + std::to_string(n) +
              ": random takes a draw from 0 up to but not including 1: " + text;
      return false;
    }
    out.push_back(std::move(l));
  }
  return true;
}

int runScript(const Target& t, std::istream& script, const std::string& name, std::ostream& out,
              std::ostream& err) {
  std::vector<Line> lines;
  std::string error;
  if (!parseScript(script, lines, error)) {
    err << name << ": malformed script: " << error << "\n";
    return 2;
  }
  Run run(t, out);
  // Settles the stage before the first command, as exec does after each one that succeeds.
  t.stage->flush();
  for (auto& l : lines) {
    try {
      run.exec(l);
    } catch (const Failure& f) {
      // The first failure ends the run, since later lines would act on a state the script did not
      // expect. Exceptions of other types pass through to the caller.
      err << name << ":" << l.number << ": " << l.text << "\n  " << f.what << "\n";
      return 1;
    }
  }
  return 0;
}

// Writes a clip before its children, two spaces deeper per level. Most details appear just when
// they differ from the plain case, such as hidden or an alpha other than 1.
void dumpTree(const Clip& c, std::ostream& out, int depth) {
  out << std::string(size_t(depth) * 2, ' ') << (c.name().empty() ? "?" : c.name());
  if (!c.designName().empty()) out << " [" << c.designName() << "]";
  // A clip with a single frame still gets its frame shown when that frame has a label.
  if (c.totalFrames() > 1 || !c.currentLabel().empty()) {
    out << " frame " << c.currentFrame() << "/" << c.totalFrames();
    if (!c.currentLabel().empty()) out << " \"" << c.currentLabel() << "\"";
  }
  if (!c.visible()) out << " hidden";
  out << " at " << stage::formatNumber(c.x()) << "," << stage::formatNumber(c.y());
  if (c.alpha() != 1) out << " alpha " << stage::formatNumber(c.alpha());
  // Clips of another kind show their text even when it is empty, so an empty field can be seen as
  // such.
  if (c.kind() != stage::Kind::Clip || !c.text().empty()) out << " text \"" << c.text() << "\"";
  auto cap = c.look().caption;
  if (!cap.empty()) out << " caption \"" << cap << "\"";
  out << "\n";
  for (auto& ch : c.children()) dumpTree(*ch, out, depth + 1);
}

}  // namespace runner
