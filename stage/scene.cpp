/*
 * Reads the line-based scene format into a library of designs, then checks how those designs refer
 * to each other. Each line is cut into tokens, the first token picks the directive, and the rest
 * are mostly key=value pairs turned into numbers, colours or look changes by the small helpers.
 * Syntax errors throw a SceneError carrying file and line, while references between designs are
 * checked separately, once all designs are present. Loading the built-in scenes gathers problems
 * in a list instead of throwing, and cuts child entries that would make a design hold itself.
 */
#include "stage/scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "stage/resources.h"

namespace stage {

// Tests whether fields are set, not their values: a patch that sets the width to 0 is not empty.
bool LookPatch::empty() const {
  return !shape && !w && !h && !anchor && !fill && !line && !caption && !captionSize &&
         !captionColor;
}

// Overwrites just the fields the patch sets, so patches stack and the one applied last wins field
// by field.
void LookPatch::applyTo(Look& look) const {
  if (shape) look.shape = *shape;
  if (w) look.w = *w;
  if (h) look.h = *h;
  if (anchor) look.anchor = *anchor;
  if (fill) look.fill = *fill;
  if (line) look.line = *line;
  if (caption) look.caption = *caption;
  if (captionSize) look.captionSize = *captionSize;
  if (captionColor) look.captionColor = *captionColor;
}

// A frame entry is a complete look, not a patch, so it replaces the base look outright. The
// reference points into the design and lives no longer than it.
const Look& Design::lookAt(int frame) const {
  auto it = frameLooks.find(frame);
  return it == frameLooks.end() ? look : it->second;
}

std::optional<int> Design::frameOf(const std::string& label) const {
  auto it = labels.find(label);
  if (it == labels.end()) return std::nullopt;
  return it->second;
}

namespace {

struct Ctx {
  const std::string& file;
  int line;
  const std::string& design;
  [[noreturn]] void fail(const std::string& what) const {
    std::ostringstream os;
    os << file << ":" << line;
    if (!design.empty()) os << ": design " << design;
    os << ": " << what;
    throw SceneError(os.str());
  }
};

// Splits at spaces and tabs, except inside quotes. Quotes may open in the middle of a token and
// are dropped, so caption="Go on" gives the single token caption=Go on.
std::vector<std::string> tokenize(const std::string& s, const Ctx& ctx) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i >= s.size()) break;
    std::string tok;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') {
      if (s[i] == '"') {
        ++i;
        bool closed = false;
        while (i < s.size()) {
          char c = s[i++];
          if (c == '"') {
            closed = true;
            break;
          }
          if (c == '\\' && i < s.size()) {
            char e = s[i++];
            // Backslash n becomes a line break; any other escaped character stands for itself,
            // which is how a quote or a backslash gets into a quoted value.
            tok += e == 'n' ? '\n' : e;
          } else {
            tok += c;
          }
        }
        if (!closed) ctx.fail("unclosed quote");
      } else {
        tok += s[i++];
      }
    }
    out.push_back(tok);
  }
  return out;
}

double number(const std::string& v, const std::string& key, const Ctx& ctx) {
  char* end = nullptr;
  double d = std::strtod(v.c_str(), &end);
  // The whole string must be consumed: "12px" stops at the p and fails. Empty input needs its own
  // test, since strtod would leave end at the terminator and the value would pass as 0.
  if (v.empty() || *end != '\0') ctx.fail("'" + key + "' needs a number, not '" + v + "'");
  return d;
}

// Frames a design may have: far more than any scene needs, few enough that
// a per-frame look is cheap to hold.
constexpr int kMaxFrames = 10000;

// Takes whole values up to 1,000,000 either way, so "1e3" gives 1000 and "2.5" fails. The size
// test is written as a negated <= so that NaN, for which every comparison is false, is refused as
// well.
int integer(const std::string& v, const std::string& key, const Ctx& ctx) {
  double d = number(v, key, ctx);
  // Checked before the cast: one beyond an int's range is undefined.
  if (!(std::fabs(d) <= kMaxFrames * 100.0) || d != std::floor(d))
    ctx.fail("'" + key + "' needs a whole number, not '" + v + "'");
  return static_cast<int>(d);
}

bool boolean(const std::string& v, const std::string& key, const Ctx& ctx) {
  if (v == "1" || v == "true") return true;
  if (v == "0" || v == "false") return false;
  ctx.fail("'" + key + "' needs 0 or 1, not '" + v + "'");
}

uint32_t colour(const std::string& v, const std::string& key, const Ctx& ctx) {
  std::string h = v;
  if (!h.empty() && h[0] == '#') h = h.substr(1);
  // Short form doubles each digit: "#f80" becomes "ff8800".
  if (h.size() == 3) h = {h[0], h[0], h[1], h[1], h[2], h[2]};
  char* end = nullptr;
  unsigned long c = std::strtoul(h.c_str(), &end, 16);
  if (h.size() != 6 || *end != '\0')
    ctx.fail("'" + key + "' needs a colour #rrggbb, not '" + v + "'");
  return static_cast<uint32_t>(c);
}

// "all" gives 1 to frames, "3" gives 3 to 3 and "2-5" gives 2 to 5. Order and range are not
// checked here; each caller does that. A leading minus is taken for the dash, so "-3" fails on its
// empty first part.
std::pair<int, int> span(const std::string& v, int frames, const Ctx& ctx) {
  if (v == "all") return {1, frames};
  auto dash = v.find('-');
  if (dash == std::string::npos) {
    int f = integer(v, "frames", ctx);
    return {f, f};
  }
  return {integer(v.substr(0, dash), "frames", ctx), integer(v.substr(dash + 1), "frames", ctx)};
}

// Applies a look key; false when the key is not a look key.
bool lookKey(LookPatch& p, const std::string& k, const std::string& v, const Ctx& ctx) {
  if (k == "shape") {
    if (v == "rect")
      p.shape = Shape::Rect;
    else if (v == "ellipse")
      p.shape = Shape::Ellipse;
    else if (v == "hotspot")
      p.shape = Shape::Hotspot;
    else if (v == "none")
      p.shape = Shape::None;
    else
      ctx.fail("unknown shape '" + v + "'");
  } else if (k == "w") {
    p.w = number(v, k, ctx);
  } else if (k == "h") {
    p.h = number(v, k, ctx);
  } else if (k == "anchor") {
    if (v == "center")
      p.anchor = Anchor::Center;
    else if (v == "topleft")
      p.anchor = Anchor::TopLeft;
    else
      ctx.fail("unknown anchor '" + v + "'");
  } else if (k == "fill") {
    p.fill = colour(v, k, ctx);
  } else if (k == "line") {
    p.line = colour(v, k, ctx);
  } else if (k == "caption") {
    p.caption = v;
  } else if (k == "csize") {
    p.captionSize = number(v, k, ctx);
  } else if (k == "ccolor") {
    p.captionColor = colour(v, k, ctx);
  } else {
    return false;
  }
  return true;
}

std::pair<std::string, std::string> keyValue(const std::string& tok, const Ctx& ctx) {
  auto eq = tok.find('=');
  // Splits at the first '=', so a value may contain more of them. An empty value is allowed:
  // caption= sets an empty caption, which differs from leaving the key out.
  if (eq == std::string::npos || eq == 0) ctx.fail("expected key=value, found '" + tok + "'");
  return {tok.substr(0, eq), tok.substr(eq + 1)};
}

}  // namespace

// Stores each design as soon as its opening line is read and fills it in place. If a later line
// throws, the designs read so far, including the unfinished one, stay in the library;
// loadEmbedded() parses into a scratch library for that reason.
void SceneLibrary::parse(const std::string& file, const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  Design* cur = nullptr;
  std::string curName;
  while (std::getline(in, line)) {
    ++lineNo;
    // Files with Windows line endings would otherwise leave a carriage return on the last token.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Ctx ctx{file, lineNo, curName};
    auto toks = tokenize(line, ctx);
    // Only a leading # makes a comment line; later in a line it is ordinary text, as in fill=#fff.
    if (toks.empty() || toks[0][0] == '#') continue;
    const std::string& cmd = toks[0];
    if (cmd == "design") {
      if (cur) ctx.fail("design inside design (missing 'end')");
      if (toks.size() < 2) ctx.fail("design needs a name");
      curName = toks[1];
      Ctx c2{file, lineNo, curName};
      if (designs_.count(curName)) {
        c2.fail("defined twice (also in " + designs_[curName].file + ":" +
                std::to_string(designs_[curName].line) + ")");
      }
      Design d;
      d.name = curName;
      d.file = file;
      d.line = lineNo;
      for (size_t i = 2; i < toks.size(); ++i) {
        auto [k, v] = keyValue(toks[i], c2);
        if (k == "frames")
          d.frames = integer(v, k, c2);
        else if (k == "play")
          d.autoplay = boolean(v, k, c2);
        else
          c2.fail("unknown design key '" + k + "'");
      }
      // The frame count is settled on the opening line because the labels, looks and children that
      // follow are checked against it.
      if (d.frames < 1 || d.frames > kMaxFrames)
        c2.fail("frames must be 1 to " + std::to_string(kMaxFrames));
      cur = &(designs_[curName] = std::move(d));
      continue;
    }
    if (!cur) ctx.fail("'" + cmd + "' outside a design");
    if (cmd == "end") {
      cur = nullptr;
      // Clearing the name keeps errors between two designs from being blamed on the one just
      // closed.
      curName.clear();
    } else if (cmd == "label") {
      if (toks.size() != 3) ctx.fail("label needs FRAME NAME");
      int f = integer(toks[1], "label", ctx);
      if (f < 1 || f > cur->frames) ctx.fail("label frame " + toks[1] + " out of range");
      if (cur->labels.count(toks[2])) ctx.fail("label '" + toks[2] + "' used twice");
      cur->labels[toks[2]] = f;
      // A frame may carry several labels: each still leads to the frame, but the frame itself
      // reports the one read last.
      cur->frameLabels[f] = toks[2];
    } else if (cmd == "look") {
      LookPatch p;
      std::optional<std::pair<int, int>> frames;
      for (size_t i = 1; i < toks.size(); ++i) {
        auto [k, v] = keyValue(toks[i], ctx);
        if (k == "frames")
          frames = span(v, cur->frames, ctx);
        else if (!lookKey(p, k, v, ctx))
          ctx.fail("unknown look key '" + k + "'");
      }
      // Without frames the patch changes the base look and also the frame looks already made,
      // since those are full copies that would otherwise miss it.
      if (!frames) {
        p.applyTo(cur->look);
        for (auto& [f, l] : cur->frameLooks) p.applyTo(l);
      } else {
        if (frames->first < 1 || frames->second > cur->frames || frames->first > frames->second)
          ctx.fail("look frames out of range");
        // A frame's first patch starts from a copy of the base look as it stands now, later ones
        // build on that copy. With frames=2-4, frames 2, 3 and 4 each get their own entry and
        // frame 1 keeps the base look.
        for (int f = frames->first; f <= frames->second; ++f) {
          auto it = cur->frameLooks.find(f);
          Look l = it == cur->frameLooks.end() ? cur->look : it->second;
          p.applyTo(l);
          cur->frameLooks[f] = l;
        }
      }
    } else if (cmd == "child") {
      if (toks.size() < 2) ctx.fail("child needs a name");
      ChildSpec c;
      c.name = toks[1];
      c.line = lineNo;
      // A child with no frames key is present on every frame of the design.
      c.first = 1;
      c.last = cur->frames;
      Ctx cc{file, lineNo, curName};
      for (size_t i = 2; i < toks.size(); ++i) {
        auto [k, v] = keyValue(toks[i], cc);
        if (k == "design")
          c.design = v;
        else if (k == "kind") {
          if (v == "clip")
            c.kind = Kind::Clip;
          else if (v == "text")
            c.kind = Kind::Text;
          else if (v == "checkbox")
            c.kind = Kind::CheckBox;
          else
            cc.fail("child " + c.name + ": unknown kind '" + v + "'");
        } else if (k == "frames") {
          auto [a, b] = span(v, cur->frames, cc);
          if (a < 1 || b > cur->frames || a > b)
            cc.fail("child " + c.name + ": frames " + v + " out of range 1-" +
                    std::to_string(cur->frames));
          c.first = a;
          c.last = b;
        } else if (k == "x")
          c.x = number(v, k, cc);
        else if (k == "y")
          c.y = number(v, k, cc);
        else if (k == "sx")
          c.sx = number(v, k, cc);
        else if (k == "sy")
          c.sy = number(v, k, cc);
        else if (k == "rot")
          c.rot = number(v, k, cc);
        else if (k == "alpha")
          c.alpha = number(v, k, cc);
        else if (k == "visible")
          c.visible = boolean(v, k, cc);
        else if (k == "hand")
          c.hand = boolean(v, k, cc);
        else if (k == "mouse")
          c.mouse = boolean(v, k, cc);
        else if (k == "children")
          c.mouseChildren = boolean(v, k, cc);
        else if (k == "text")
          c.text.text = v;
        else if (k == "size")
          c.text.size = number(v, k, cc);
        else if (k == "color")
          c.text.color = colour(v, k, cc);
        else if (k == "bold")
          c.text.bold = boolean(v, k, cc);
        else if (k == "align") {
          if (v == "left")
            c.text.align = Align::Left;
          else if (v == "center")
            c.text.align = Align::Center;
          else if (v == "right")
            c.text.align = Align::Right;
          else
            cc.fail("child " + c.name + ": unknown align '" + v + "'");
        } else if (k == "label")
          c.checkLabel = v;
        else if (!lookKey(c.look, k, v, cc))
          cc.fail("child " + c.name + ": unknown key '" + k + "'");
      }
      // Checked after the loop because kind and design may come in either order. Whether the named
      // design exists is left to problems(), as it may be defined further down or in another file.
      if (c.kind != Kind::Clip && !c.design.empty())
        cc.fail("child " + c.name + ": a text or check box takes no design");
      cur->children.push_back(std::move(c));
    } else {
      ctx.fail("unknown directive '" + cmd + "'");
    }
  }
  if (cur) {
    Ctx ctx{file, lineNo, curName};
    ctx.fail("missing 'end'");
  }
}

// Reports child entries naming an unknown design first, then the loops, without changing anything.
// A child with no design is fine.
std::vector<std::string> SceneLibrary::problems() const {
  std::vector<std::string> out;
  for (auto& [name, d] : designs_) {
    for (auto& c : d.children) {
      if (!c.design.empty() && !designs_.count(c.design)) {
        std::ostringstream os;
        os << d.file << ":" << c.line << ": design " << name << ", frame " << c.first << ", child "
           << c.name << ": unknown design '" << c.design << "'";
        out.push_back(os.str());
      }
    }
  }
  for (auto& l : selfHolding()) out.push_back(l.what);
  return out;
}

// Walks depth first from each design through its children. Meeting a design that is still on the
// current path closes a loop, and the entry that closes it is recorded: if A holds B and B holds
// A, a walk from A records B's child with the text "A > B > A". Removing all recorded entries
// leaves no loops.
std::vector<SceneLibrary::Loop> SceneLibrary::selfHolding() const {
  std::vector<Loop> out;
  std::map<std::string, int> state;  // 1: on the path being followed, 2: done
  std::vector<std::string> path;
  std::function<void(const Design&)> visit = [&](const Design& d) {
    state[d.name] = 1;
    path.push_back(d.name);
    for (size_t i = 0; i < d.children.size(); ++i) {
      const ChildSpec& c = d.children[i];
      auto next = c.design.empty() ? designs_.end() : designs_.find(c.design);
      // Unknown designs can't be followed; problems() reports them.
      if (next == designs_.end()) continue;
      // A design not met before gets state 0 here. One in state 2 has been fully walked, so
      // designs shared by many parents are visited once.
      int s = state[next->first];
      if (s == 1) {
        std::string loop;
        auto from = std::find(path.begin(), path.end(), next->first);
        for (auto it = from; it != path.end(); ++it) loop += *it + " > ";
        std::ostringstream os;
        os << d.file << ":" << c.line << ": design " << d.name << ", child " << c.name
           << ": design '" << c.design << "' would hold itself (" << loop << c.design << ")";
        out.push_back({d.name, i, os.str()});
      } else if (s == 0) {
        visit(next->second);
      }
    }
    path.pop_back();
    state[d.name] = 2;
  };
  for (auto& [name, d] : designs_)
    if (!state[name]) visit(d);
  return out;
}

void SceneLibrary::leaveOutSelfHolding(std::vector<std::string>& problems) {
  // Within one design the loops come in rising child index. If children 1 and 3 both close loops,
  // erasing 1 first would move 3 to index 2.
  auto loops = selfHolding();
  // From the last, so that the indices of the others stay good.
  for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
    auto& children = designs_[it->design].children;
    children.erase(children.begin() + long(it->child));
  }
  for (auto& l : loops) problems.push_back(l.what + "; it is left out");
}

// Throws for the first problem only; callers that want the full list use problems().
void SceneLibrary::validate() const {
  auto p = problems();
  if (!p.empty()) throw SceneError(p.front());
}

// Null for an unknown name. The pointer leads into the library's own storage, so the library must
// outlive its users.
const Design* SceneLibrary::find(const std::string& name) const {
  auto it = designs_.find(name);
  return it == designs_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneLibrary::names() const {
  std::vector<std::string> out;
  for (auto& [n, d] : designs_) out.push_back(n);
  return out;
}

void SceneLibrary::loadEmbedded(std::vector<std::string>& problems) {
  for (auto& r : resources()) {
    // The length test comes first because size() - 6 would wrap around on a shorter path.
    if (r.path.size() <= 6 || r.path.substr(r.path.size() - 6) != ".scene") continue;
    // A file that fails to parse is dropped whole, and the remaining files still load.
    SceneLibrary one;
    try {
      one.parse(std::string(r.path), std::string(r.data));
    } catch (const SceneError& e) {
      problems.push_back(e.what());
      continue;
    }
    for (auto& [name, d] : one.designs_) {
      // Across files the first definition stays and later ones are reported and skipped. A repeat
      // within one file already fails in parse().
      if (designs_.count(name)) {
        problems.push_back(d.file + ":" + std::to_string(d.line) + ": design " + name +
                           ": defined twice (also in " + designs_[name].file + ")");
        continue;
      }
      designs_[name] = std::move(d);
    }
  }
  // Loops are cut before the final check, so they are reported once, as left out, and what
  // problems() adds are the unknown designs, including those lost with a file that failed to
  // parse.
  leaveOutSelfHolding(problems);
  for (auto& p : this->problems()) problems.push_back(p);
}

}  // namespace stage
