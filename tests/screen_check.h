// What a player can read on the screen: every text the renderer draws,
// laid out as it lays it out, and what is painted over it. The clue table
// and the caption layout check both read the screen through this.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/render.h"
#include "app/text.h"
#include "stage/clip.h"
#include "stage/stage.h"

namespace screen_check {

using stage::Clip;
using stage::Rect;

// Edges closer than this (authored pixels) are taken as touching, not
// crossing: line boxes are a little taller than the ink.
constexpr double kSlack = 1.0;
// A shape drawn at least this opaque hides what lies under it.
constexpr double kOpaque = 0.5;

struct Text {
  const Clip* clip = nullptr;
  std::string text;
  std::vector<Rect> lines;  // screen boxes of its lines
  Rect box;                 // screen box of all its lines
  app::PlacedText local;    // the same in the clip's own space, with its shape
  stage::Matrix m;          // the clip's space to the screen
  int order = 0;            // paint order: later is above
};

// A drawn shape that hides what lies under it.
struct Cover {
  const Clip* clip = nullptr;
  Rect box;
  int order = 0;
};

inline bool crosses(const Rect& a, const Rect& b) {
  double w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
  double h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack;
}

inline bool crossesAny(const std::vector<Rect>& a, const std::vector<Rect>& b) {
  for (auto& r : a)
    for (auto& s : b)
      if (crosses(r, s)) return true;
  return false;
}

inline bool onScreen(const Rect& r) {
  return r.x >= -kSlack && r.y >= -kSlack && r.right() <= stage::kScreenW + kSlack &&
         r.bottom() <= stage::kScreenH + kSlack;
}

inline bool offScreen(const Rect& r) {
  return r.right() <= 0 || r.bottom() <= 0 || r.x >= stage::kScreenW || r.y >= stage::kScreenH;
}

inline std::string show(const Rect& r) {
  std::ostringstream os;
  os << "(" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.w) << "x"
     << std::lround(r.h) << ")";
  return os.str();
}

// Whether the text lies inside the shape it belongs to; texts without a
// shape of their own always do.
inline bool insideItsShape(const Text& t) {
  if (!t.local.frame) return true;
  const Rect& f = *t.local.frame;
  // The slack is in screen pixels; the clip may be scaled.
  double k = std::sqrt(std::abs(t.m.a * t.m.d - t.m.b * t.m.c));
  double s = k > 0 ? kSlack / k : kSlack;
  for (auto& l : t.local.lines) {
    if (!t.local.ellipse) {
      if (l.x < f.x - s || l.y < f.y - s || l.right() > f.right() + s ||
          l.bottom() > f.bottom() + s)
        return false;
      continue;
    }
    double cx = f.centre().x, cy = f.centre().y, rx = f.w / 2 + s, ry = f.h / 2 + s;
    for (auto [x, y] :
         {std::pair{l.x, l.y}, {l.right(), l.y}, {l.x, l.bottom()}, {l.right(), l.bottom()}}) {
      double dx = (x - cx) / rx, dy = (y - cy) / ry;
      if (dx * dx + dy * dy > 1) return false;
    }
  }
  return true;
}

inline bool isAncestor(const Clip* a, const Clip* c) {
  for (const Clip* p = c; p; p = p->parent())
    if (p == a) return true;
  return false;
}

struct Screen {
  std::vector<Text> texts;
  std::vector<Cover> covers;
  // Screen box of each drawn clip's shape and the shapes drawn under it.
  std::map<const Clip*, Rect> extent;

  // The outermost clip holding c that rests wholly out of view (a parked
  // panel, an icon not yet placed), or null.
  const Clip* restingOutOfView(const Clip* c) const {
    const Clip* out = nullptr;
    for (const Clip* p = c; p; p = p->parent()) {
      auto it = extent.find(p);
      if (it != extent.end() && offScreen(it->second)) out = p;
    }
    return out;
  }
  // The opaque shape painted over a text, or null.
  const Clip* shapeOver(const Text& t) const {
    for (auto& c : covers)
      if (c.order > t.order && crossesAny(t.lines, {c.box})) return c.clip;
    return nullptr;
  }
  // What is painted over a text (an opaque shape or another text), or null.
  const Clip* coveredBy(const Text& t) const {
    if (const Clip* c = shapeOver(t)) return c;
    for (auto& o : texts)
      if (o.order > t.order && crossesAny(t.lines, o.lines)) return o.clip;
    return nullptr;
  }
  // Hidden under an opaque shape (texts over it do not count).
  bool underCover(const Text& t) const { return shapeOver(t) != nullptr; }
  // Drawn on the screen where nothing lies over it.
  bool readable(const Text& t) const { return onScreen(t.box) && !coveredBy(t); }
};

// The screen as the renderer would draw it now.
inline Screen read(const stage::Stage& st) {
  Screen s;
  // The same texts come back in every view: lay each out once.
  using Key = std::tuple<std::string, int, bool, float, app::TextAlign, bool>;
  static std::map<Key, app::TextLayout> cache;
  auto layout = [](const std::string& text, int px, bool bold, float maxWidth, app::TextAlign align,
                   bool keepWords) -> const app::TextLayout& {
    Key key{text, px, bold, maxWidth, align, keepWords};
    auto it = cache.find(key);
    if (it == cache.end())
      it = cache
               .emplace(key, app::TextEngine::shared().layout(text, px, bold, maxWidth, align,
                                                              keepWords))
               .first;
    return it->second;
  };
  int order = 0;
  for (auto& p : app::Renderer::paintOrder(st)) {
    ++order;
    const Clip& c = *p.clip;
    stage::Look l = c.look();
    bool filled = l.shape == stage::Shape::Rect || l.shape == stage::Shape::Ellipse;
    if (auto own = c.ownRect()) {
      Rect box = p.m.box(*own);
      if (filled && p.alpha >= kOpaque) s.covers.push_back({&c, box, order});
      for (const Clip* a = &c; a; a = a->parent()) {
        auto [it, fresh] = s.extent.emplace(a, box);
        if (!fresh) it->second = it->second.united(box);
      }
    }
    auto placed = app::Renderer::placeText(c, p.m, layout);
    if (!placed) continue;
    Text t;
    t.clip = &c;
    t.text = placed->text;
    for (auto& r : placed->lines) t.lines.push_back(p.m.box(r));
    t.box = p.m.box(placed->box);
    t.local = std::move(*placed);
    t.m = p.m;
    t.order = order;
    s.texts.push_back(std::move(t));
  }
  return s;
}

// Words joined by single spaces: texts are compared as they read.
inline std::string words(const std::string& s) {
  std::string out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + w;
  return out;
}

// A clip's path below an ancestor (the room), for messages.
inline std::string pathBelow(const Clip* c, const Clip* top) {
  std::string out;
  for (const Clip* p = c; p && p != top; p = p->parent())
    out = (p->name().empty() ? std::string("?") : p->name()) + (out.empty() ? "" : "." + out);
  return out;
}

}  // namespace screen_check
