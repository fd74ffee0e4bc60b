/*
 * Paints a stage through an SDL_Renderer. draw() clears the target, then drawClip() walks the clip
 * tree, parents before children, handing down the accumulated matrix and alpha. Shapes and texts
 * end in fill(), copy() or geometry(), which make the SDL calls and also log them while record_ is
 * set. Texts are rasterised at their size in output pixels and kept in texts_ between frames.
 * paintOrder() and placeText() draw nothing, but use the same visibility and placement helpers, so
 * a change to those reaches both sides.
 */
#include "app/render.h"

#include <algorithm>
#include <cmath>

#include "app/text.h"
#include "stage/clip.h"
#include "stage/stage.h"

namespace app {

using stage::Clip;
using stage::Look;
using stage::Matrix;
using stage::Point;
using stage::Rect;
using stage::Shape;

namespace {

constexpr uint32_t kHotspotLine = 0xFFD24A;
constexpr double kOutlinePx = 2.0;  // outlines, in authored pixels

SDL_Color rgba(uint32_t rgb, double a) {
  // The casts keep the low byte: 0xFFD24A splits into 255, 210 and 74. An alpha of 0.5 becomes
  // 128.
  return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb),
          uint8_t(std::lround(std::clamp(a, 0.0, 1.0) * 255))};
}

// True for scaling, mirroring and moving, which a plain SDL rectangle can show. Rotated or skewed
// clips need triangles.
bool axisAligned(const Matrix& m) { return m.b == 0 && m.c == 0; }

SDL_FPoint fpt(const Matrix& m, Point p) {
  Point q = m.apply(p);
  return {float(q.x), float(q.y)};
}

// The length of the transformed axis, so rotation does not disturb it: after a quarter turn a is 0
// and b carries the scale.
double scaleX(const Matrix& m) { return std::hypot(m.a, m.b); }
double scaleY(const Matrix& m) { return std::hypot(m.c, m.d); }

TextAlign alignOf(stage::Align a) {
  switch (a) {
    case stage::Align::Center:
      return TextAlign::Center;
    case stage::Align::Right:
      return TextAlign::Right;
    default:
      return TextAlign::Left;
  }
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, TextEngine& text) : r_(renderer), textEngine_(text) {}

// SDL frees a renderer's textures along with it, so this object must go before the SDL_Renderer
// does.
Renderer::~Renderer() {
  for (auto& [k, t] : texts_)
    if (t.tex) SDL_DestroyTexture(t.tex);
}

// The two directions stretch independently: an output twice kScreenW wide and exactly kScreenH
// high gives a = 2 and d = 1.
Matrix Renderer::view(int outW, int outH) {
  return Matrix{double(outW) / stage::kScreenW, 0, 0, double(outH) / stage::kScreenH, 0, 0};
}

void Renderer::draw(stage::Stage& st, int outW, int outH) {
  ++frame_;
  outW_ = outW, outH_ = outH;
  // One scale for outlines and halos, the geometric mean of both stretches: 2 across and 0.5 down
  // give 1.
  viewScale_ = std::sqrt(double(outW) / stage::kScreenW * double(outH) / stage::kScreenH);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  Matrix v = view(outW, outH);
  if (st.root()) drawClip(*st.root(), v, 1.0);
  // Drawn last, so the overlay covers the whole root tree.
  drawClip(st.overlay(), v, 1.0);
  // Texts not shown for a while give their textures back.
  if (texts_.size() > 300) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      // Above 3000 entries age no longer counts: texts go, even ones drawn in this frame, until
      // 3000 are left. Those are rasterised again when next drawn.
      if (it->second.lastFrame < frame_ - 60 || texts_.size() > 3000) {
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

// Works out the matrix and alpha a clip is drawn with. On false, m and a may be unset, and both
// callers then skip the clip with all its children.
bool Renderer::drawnAs(const Clip& c, const Matrix& parent, double parentAlpha, Matrix& m,
                       double& a) {
  if (!c.visible()) return false;
  a = parentAlpha * std::clamp(c.alpha(), 0.0, 1.0);
  // Below 1/512 the alpha would round to 0 of 255 anyway (255 / 512 is just under 0.5), so nothing
  // visible is lost.
  if (a < 1.0 / 512) return false;
  m = parent * c.localMatrix();
  // A runaway value (a division by zero in a tween) shows nothing rather
  // than feeding the rasteriser infinities.
  if (!std::isfinite(m.a + m.b + m.c + m.d + m.tx + m.ty)) return false;
  // Finite values can be runaway too: a tx of 2e7 hides the clip and its children.
  return std::abs(m.tx) <= 1e7 && std::abs(m.ty) <= 1e7;
}

// The same walk as drawClip(), collecting instead of drawing. A parent comes before its children,
// so later entries lie on top.
void Renderer::paintInto(const Clip& c, const Matrix& parent, double parentAlpha,
                         std::vector<Painted>& out) {
  Matrix m;
  double a;
  if (!drawnAs(c, parent, parentAlpha, m, a)) return;
  out.push_back({&c, m, a});
  for (auto& child : c.children()) paintInto(*child, m, a, out);
}

std::vector<Renderer::Painted> Renderer::paintOrder(const stage::Stage& st) {
  std::vector<Painted> out;
  // With the authored size as the output size this is the identity, so the result is in authored
  // pixels whatever the window's size.
  Matrix v = view(stage::kScreenW, stage::kScreenH);
  if (st.root()) paintInto(*st.root(), v, 1.0, out);
  paintInto(st.overlay(), v, 1.0, out);
  return out;
}

void Renderer::drawClip(const Clip& c, const Matrix& parent, double parentAlpha) {
  Matrix m;
  double a;
  if (!drawnAs(c, parent, parentAlpha, m, a)) return;
  // The halo goes down first, so that the clip and its children cover its middle.
  if (c.glow()) drawGlow(c, m, a);
  Look look = c.look();
  switch (c.kind()) {
    case stage::Kind::Text:
      if (look.shape != Shape::None) drawLook(c, look, m, a);
      drawTextField(c, m, a);
      break;
    case stage::Kind::CheckBox:
      drawCheckBox(c, m, a);
      break;
    default:
      drawLook(c, look, m, a);
  }
  for (auto& child : c.children()) drawClip(*child, m, a);
}

// Without a top-left anchor the box is centred on the origin: 100 by 40 runs from -50 to 50 and
// from -20 to 20.
static Rect boxOf(const Look& l) {
  if (l.anchor == stage::Anchor::TopLeft) return {0, 0, l.w, l.h};
  return {-l.w / 2, -l.h / 2, l.w, l.h};
}

// A hotspot without a caption is labelled with its name.
static std::string captionOf(const Clip& c, const Look& l) {
  if (l.caption.empty() && l.shape == Shape::Hotspot) return c.name();
  return l.caption;
}

// The comparisons are strict, so a box that just touches an edge is still drawn. The output size
// is the one given to the latest draw().
bool Renderer::offTarget(const Rect& local, const Matrix& m) const {
  Rect b = m.box(local);
  return b.right() < 0 || b.bottom() < 0 || b.x > outW_ || b.y > outH_;
}

void Renderer::drawLook(const Clip& c, const Look& l, const Matrix& m, double a) {
  bool boxed = l.w > 0 && l.h > 0;
  Rect box = boxOf(l);
  // Drops the clip's own look; drawClip() still visits the children, which may lie elsewhere.
  if (boxed && offTarget(box, m)) return;
  switch (l.shape) {
    case Shape::Rect:
      if (!boxed) break;
      fillRect(box, m, l.fill, a);
      if (l.line) strokeRect(box, m, *l.line, a, kOutlinePx);
      break;
    case Shape::Ellipse:
      if (!boxed) break;
      fillEllipse(box, m, l.fill, a);
      if (l.line) strokeEllipse(box, m, *l.line, a, kOutlinePx);
      break;
    case Shape::Hotspot: {
      if (!boxed) break;
      uint32_t line = l.line.value_or(kHotspotLine);
      // At full alpha the filling gets 36 of 255, so the picture under a hotspot stays visible.
      fillRect(box, m, line, a * 0.14);
      strokeRect(box, m, line, a * 0.9, kOutlinePx);
      break;
    }
    case Shape::None:
      break;
  }
  std::string caption = captionOf(c, l);
  // A clip without a size draws no shape but still gets its caption.
  if (caption.empty() || !drawText_) return;
  text(caption, l.captionSize, false, l.captionColor, TextAlign::Center, captionPlacement(l), m, a);
}

Renderer::Placement Renderer::captionPlacement(const Look& l) {
  Placement at;
  at.vcenter = true;
  at.keepWords = true;
  at.shadow = true;
  if (l.w > 0 && l.h > 0) {
    Rect box = boxOf(l);
    // The margin shrinks with narrow boxes: a width of 100 gives 6 a side and 88 for the text, a
    // width of 40 gives 5 and 30.
    double pad = std::min(6.0, l.w / 8);
    at.x = box.x + pad;
    at.wrap = std::max(1.0, l.w - 2 * pad);
    at.y = box.centre().y;
  } else {
    at.centreOnX = true;
  }
  return at;
}

Renderer::Placement Renderer::fieldPlacement(const Rect& own) {
  Placement at;
  at.x = own.x + 2;
  at.y = own.y + 2;
  // Kept at 1 or more because raster() takes 0 as no wrap width, which would let text in a tiny
  // field run on.
  at.wrap = std::max(1.0, own.w - 4);
  return at;
}

void Renderer::drawTextField(const Clip& c, const Matrix& m, double a) {
  const stage::TextStyle& ts = c.textStyle();
  if (ts.text.empty() || !drawText_) return;
  Placement at;
  if (auto r = c.ownRect()) {
    if (offTarget(*r, m)) return;
    at = fieldPlacement(*r);
  }
  text(ts.text, ts.size, ts.bold, ts.color, alignOf(ts.align), at, m, a);
}

// Finds where a clip's text lands, in the clip's local units, without drawing it. It must follow
// the same steps as drawLook(), drawTextField() and text(), or the boxes will not match the
// screen. There is no result for empty text, a matrix that flattens the clip, or a layout without
// lines.
std::optional<PlacedText> Renderer::placeText(const Clip& c, const Matrix& m,
                                              const LayoutFn& layout) {
  PlacedText out;
  Placement at;
  double size;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  Look l = c.look();
  if (c.kind() == stage::Kind::Text) {
    const stage::TextStyle& ts = c.textStyle();
    out.text = ts.text;
    size = ts.size;
    bold = ts.bold;
    align = alignOf(ts.align);
    if (auto r = c.ownRect()) {
      at = fieldPlacement(*r);
      out.frame = *r;
      out.ellipse = l.shape == Shape::Ellipse;
    }
  } else if (c.kind() == stage::Kind::Clip) {
    out.text = captionOf(c, l);
    size = l.captionSize;
    at = captionPlacement(l);
    if (l.w > 0 && l.h > 0) {
      out.frame = boxOf(l);
      out.ellipse = l.shape == Shape::Ellipse;
    }
  } else {
    return std::nullopt;  // check boxes: the shell's, laid out beside their box
  }
  if (out.text.empty()) return std::nullopt;
  auto r = raster(size, m, at);
  if (!r) return std::nullopt;
  const TextLayout& lay = layout(out.text, r->px, bold, float(r->wrapPx), align, at.keepWords);
  if (lay.empty()) return std::nullopt;
  double x = at.x, y = at.y;
  // The layout is measured in pixels and r->f turns it into local units: 80 pixels at 0.5 are 40
  // units, so x moves left by 20.
  if (at.centreOnX) x -= lay.width * r->f / 2;
  if (at.vcenter) y -= lay.height * r->f / 2;
  for (auto& line : lay.lines) {
    Rect b{x + line.x * r->f, y + line.top * r->f, line.width * r->f, line.height * r->f};
    // The first line starts the box and later ones widen it, so the default box is not mixed in.
    out.box = out.lines.empty() ? b : out.box.united(b);
    out.lines.push_back(b);
  }
  return out;
}

void Renderer::drawCheckBox(const Clip& c, const Matrix& m, double a) {
  Look l = c.look();
  // A check box without a size is laid out as 22 high and 0 wide, and then has no background.
  Rect box = l.w > 0 && l.h > 0 ? boxOf(l) : Rect{0, 0, 0, 22};
  if (l.shape != Shape::None && box.w > 0) drawLook(c, l, m, a);
  // The square is at most 24 high and centred in the box: a height of 40 leaves 8 above and below
  // it.
  double s = std::min(box.h, 24.0);
  Rect sq{box.x, box.y + (box.h - s) / 2, s, s};
  if (offTarget({sq.x, sq.y, std::max(box.w, s), box.h}, m)) return;
  fillRect(sq, m, 0xFFFFFF, a);
  strokeRect(sq, m, 0x333333, a, kOutlinePx);
  if (c.selected()) {
    double w = s * 0.16;
    Point p1{sq.x + s * 0.2, sq.y + s * 0.52}, p2{sq.x + s * 0.42, sq.y + s * 0.76},
        p3{sq.x + s * 0.82, sq.y + s * 0.24};
    segment(p1, p2, w, m, 0x1E7B34, a);
    segment(p2, p3, w, m, 0x1E7B34, a);
  }
  if (c.checkLabel().empty() || !drawText_) return;
  const stage::TextStyle& ts = c.textStyle();
  Placement at;
  at.x = sq.right() + 6;
  at.y = box.centre().y;
  at.vcenter = true;
  // The label is held to 85 percent of the height: 18.7 in a box 22 high.
  double size = std::min(ts.size, std::max(box.h, s) * 0.85);
  text(c.checkLabel(), size, ts.bold, ts.color, TextAlign::Left, at, m, a);
}

void Renderer::drawGlow(const Clip& c, const Matrix& m, double a) {
  const stage::Glow& g = *c.glow();
  auto b = c.bounds(&c);
  if (!b || b->w <= 0 || b->h <= 0) return;
  // Children can spread the bounds beyond the ellipse, so a round halo is kept for an ellipse
  // without any.
  bool round =
      c.kind() == stage::Kind::Clip && c.look().shape == Shape::Ellipse && c.children().empty();
  // The halo is as wide as the blur, at least 6 authored pixels.
  double sx = scaleX(m), sy = scaleY(m);
  // A clip squeezed flat would make the next two lines divide by zero.
  if (sx <= 0 || sy <= 0) return;
  // Dividing by the clip's scale keeps the halo equally wide on screen. A blur of 4 counts as 6
  // and gives 9 authored pixels; with a viewScale_ of 1 and a clip at scale 2 that is 4.5 local
  // units.
  double hx = std::max(g.blurX, 6.0) * 1.5 * viewScale_ / sx;
  double hy = std::max(g.blurY, 6.0) * 1.5 * viewScale_ / sy;
  // The opacity of one layer: a strength of 2 gives 0.3, and from 4 upwards it stays at 0.6.
  double q = std::min(0.6, 0.15 * std::max(0.5, g.strength)) * std::clamp(g.alpha, 0.0, 1.0) * a;
  if (offTarget({b->x - hx, b->y - hy, b->w + 2 * hx, b->h + 2 * hy}, m)) return;
  const int layers = 4;
  // The layers are blended over each other from the widest inwards, so the halo thickens towards
  // the clip: with q = 0.3 the outer ring has 0.3 and the innermost 1 - 0.7^4, about 0.76.
  for (int i = layers; i >= 1; --i) {
    double ex = hx * i / layers, ey = hy * i / layers;
    Rect r{b->x - ex, b->y - ey, b->w + 2 * ex, b->h + 2 * ey};
    if (round)
      fillEllipse(r, m, g.color, q);
    else
      fillRect(r, m, g.color, q);
  }
}

// ---- text

const Renderer::CachedText* Renderer::cached(const std::string& s, int px, bool bold, int wrapPx,
                                             TextAlign align, bool keepWords) {
  std::string key;
  key.reserve(s.size() + 24);
  key += s;
  // Keeps the text apart from the numbers: without it "a1" at 12 pixels and "a" at 112 would share
  // a key. The colour is left out because it is applied when drawing, so a text and its shadow
  // share one texture.
  key += '\x1f';
  key += std::to_string(px);
  key += bold ? 'b' : 'r';
  key += std::to_string(wrapPx);
  // One character holds both settings; this works while the alignment values stay below 4.
  key += char('0' + int(align) + (keepWords ? 4 : 0));
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    CachedText t;
    TextLayout lay = textEngine_.layout(s, px, bold, float(wrapPx), align, keepWords);
    t.width = lay.width;
    t.height = lay.height;
    if (SDL_Surface* surf = textEngine_.render(lay, &t.ox, &t.oy)) {
      t.tex = SDL_CreateTextureFromSurface(r_, surf);
      t.w = surf->w;
      t.h = surf->h;
      SDL_FreeSurface(surf);
      if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    }
    // Stored even when no texture came out, so a text that cannot be rendered is not tried again
    // in every frame; text() skips it.
    it = texts_.emplace(std::move(key), t).first;
  }
  it->second.lastFrame = frame_;
  // The pointer is good until draw() prunes texts_.
  return &it->second;
}

std::optional<Renderer::Raster> Renderer::raster(double size, const Matrix& m,
                                                 const Placement& at) {
  // The root of the area scale gives one size for stretched or rotated text: 2 across and 0.5 down
  // give 1. A matrix that flattens the clip gives 0 and no text.
  double k = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
  if (size <= 0 || k <= 0) return std::nullopt;
  Raster r;
  // A size of 12 at k = 1.5 is rasterised at 18 pixels, with f = 12 / 18. Past 400 pixels the
  // texture stops growing and f enlarges it instead: 500 at k = 1 gives f = 1.25.
  r.px = int(std::lround(std::clamp(size * k, 1.0, 400.0)));
  r.f = size / r.px;  // local units per texture pixel
  r.wrapPx = at.wrap > 0 ? int(std::lround(at.wrap / r.f)) : 0;
  return r;
}

void Renderer::text(const std::string& s, double size, bool bold, uint32_t rgb, TextAlign align,
                    const Placement& at, const Matrix& m, double a) {
  auto ras = raster(size, m, at);
  if (!ras) return;
  int px = ras->px;
  double f = ras->f;
  const CachedText* t = cached(s, px, bold, ras->wrapPx, align, at.keepWords);
  if (!t->tex) return;
  double x = at.x, y = at.y;
  if (at.centreOnX) x -= t->width * f / 2;
  if (at.vcenter) y -= t->height * f / 2;
  // Centring goes by the layout's size; the texture's own offset and size are applied after that,
  // as they can differ from it.
  Rect r{x + t->ox * f, y + t->oy * f, t->w * f, t->h * f};
  SDL_Color col = rgba(rgb, a);
  if (col.a == 0) return;
  // Light text gets a dark shadow and dark text a light one.
  double lum = (0.3 * (rgb >> 16 & 255) + 0.59 * (rgb >> 8 & 255) + 0.11 * (rgb & 255)) / 255;
  // The yellow 0xFFD24A has a brightness of about 0.82 and so gets a black shadow.
  SDL_Color shade = rgba(lum > 0.5 ? 0x000000 : 0xFFFFFF, a * 0.55);
  // In output pixels: 18 pixel text is shifted by 1, 60 pixel text by 3.
  float off = float(std::max(1.0, std::round(px / 24.0)));
  if (axisAligned(m)) {
    Rect b = m.box(r);
    SDL_FRect d{float(b.x), float(b.y), float(b.w), float(b.h)};
    // Rounding in raster() leaves the box slightly off the texture's size. A near match is snapped
    // to whole pixels at the exact size, as resampling would blur the letters.
    if (std::abs(d.w - t->w) <= 1.5f && std::abs(d.h - t->h) <= 1.5f) {
      d = {std::round(d.x), std::round(d.y), float(t->w), float(t->h)};  // pixel for pixel
    }
    int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
    if (at.shadow) copy(t->tex, {d.x + off, d.y + off, d.w, d.h}, shade, SDL_RendererFlip(flip));
    copy(t->tex, d, col, SDL_RendererFlip(flip));
    return;
  }
  Point corners[4] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
  SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Pass 0 is the shadow and pass 1 the text over it; without a shadow the loop starts at 1.
  for (int pass = at.shadow ? 0 : 1; pass < 2; ++pass) {
    verts_.clear();
    for (int i = 0; i < 4; ++i) {
      SDL_FPoint p = fpt(m, corners[i]);
      // Added after the transform, so the shadow falls to the lower right however the clip is
      // rotated.
      if (pass == 0) p.x += off, p.y += off;
      verts_.push_back({p, pass == 0 ? shade : col, uv[i]});
    }
    idx_ = {0, 1, 2, 0, 2, 3};
    geometry(t->tex, verts_, idx_, true);
  }
}

// ---- shapes

void Renderer::fillRect(const Rect& r, const Matrix& m, uint32_t rgb, double a) {
  SDL_Color col = rgba(rgb, a);
  if (col.a == 0 || r.w <= 0 || r.h <= 0) return;
  if (axisAligned(m)) {
    Rect b = m.box(r);
    fill({float(b.x), float(b.y), float(b.w), float(b.h)}, col);
    return;
  }
  verts_.clear();
  Point corners[4] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
  for (auto& p : corners) verts_.push_back({fpt(m, p), col, {0, 0}});
  idx_ = {0, 1, 2, 0, 2, 3};
  geometry(nullptr, verts_, idx_, col.a < 255);
}

void Renderer::strokeRect(const Rect& r, const Matrix& m, uint32_t rgb, double a, double px) {
  double sx = scaleX(m), sy = scaleY(m);
  if (sx <= 0 || sy <= 0) return;
  // Dividing by the scale undoes the clip's own, so enlarging a clip does not thicken its outline.
  // Half the box is the limit, where opposite bars meet.
  double tw = std::min(r.w / 2, px * viewScale_ / sx), th = std::min(r.h / 2, px * viewScale_ / sy);
  fillRect({r.x, r.y, r.w, th}, m, rgb, a);
  fillRect({r.x, r.bottom() - th, r.w, th}, m, rgb, a);
  // The side bars stop short of the top and bottom ones; overlapping corners would be blended
  // twice and look darker in a translucent outline.
  fillRect({r.x, r.y + th, tw, r.h - 2 * th}, m, rgb, a);
  fillRect({r.right() - tw, r.y + th, tw, r.h - 2 * th}, m, rgb, a);
}

void Renderer::fillEllipse(const Rect& r, const Matrix& m, uint32_t rgb, double a) {
  SDL_Color col = rgba(rgb, a);
  if (col.a == 0 || r.w <= 0 || r.h <= 0) return;
  Rect b = m.box(r);
  // (w + h) * 1.6 is roughly the perimeter, so a side is about 8 pixels long: a circle 50 across
  // gets 20 sides. The limits keep small ones round and large ones cheap.
  int n = std::clamp(int((b.w + b.h) * 1.6 / 8), 12, 72);
  Point c = r.centre();
  verts_.clear();
  idx_.clear();
  verts_.push_back({fpt(m, c), col, {0, 0}});
  for (int i = 0; i < n; ++i) {
    double t = 2 * M_PI * i / n;
    verts_.push_back(
        {fpt(m, {c.x + r.w / 2 * std::cos(t), c.y + r.h / 2 * std::sin(t)}), col, {0, 0}});
    // A fan around vertex 0. The modulo closes it: with n = 12 the last triangle is 0, 12, 1.
    idx_.insert(idx_.end(), {0, 1 + i, 1 + (i + 1) % n});
  }
  geometry(nullptr, verts_, idx_, col.a < 255);
}

void Renderer::strokeEllipse(const Rect& r, const Matrix& m, uint32_t rgb, double a, double px) {
  SDL_Color col = rgba(rgb, a);
  double sx = scaleX(m), sy = scaleY(m);
  if (col.a == 0 || r.w <= 0 || r.h <= 0 || sx <= 0 || sy <= 0) return;
  double tw = std::min(r.w / 2, px * viewScale_ / sx), th = std::min(r.h / 2, px * viewScale_ / sy);
  Rect b = m.box(r);
  int n = std::clamp(int((b.w + b.h) * 1.6 / 8), 12, 72);
  Point c = r.centre();
  verts_.clear();
  idx_.clear();
  for (int i = 0; i < n; ++i) {
    double t = 2 * M_PI * i / n, cs = std::cos(t), sn = std::sin(t);
    verts_.push_back({fpt(m, {c.x + r.w / 2 * cs, c.y + r.h / 2 * sn}), col, {0, 0}});
    verts_.push_back({fpt(m, {c.x + (r.w / 2 - tw) * cs, c.y + (r.h / 2 - th) * sn}), col, {0, 0}});
    // Outer points have even indices and inner ones odd. Two triangles join each pair to the next,
    // and with n = 12 the last pair, 22, leads back to 0.
    int o = 2 * i, p = 2 * ((i + 1) % n);
    idx_.insert(idx_.end(), {o, p, o + 1, o + 1, p, p + 1});
  }
  geometry(nullptr, verts_, idx_, col.a < 255);
}

void Renderer::segment(Point p, Point q, double width, const Matrix& m, uint32_t rgb, double a) {
  SDL_Color col = rgba(rgb, a);
  double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
  if (col.a == 0 || len <= 0) return;
  // Half the width at right angles to the line: from (0, 0) to (10, 0) with width 2 the corners
  // lie at y = 1 and y = -1. The length test above keeps this from dividing by zero.
  double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  verts_.clear();
  Point pts[4] = {
      {p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}, {p.x - nx, p.y - ny}};
  for (auto& pt : pts) verts_.push_back({fpt(m, pt), col, {0, 0}});
  idx_ = {0, 1, 2, 0, 2, 3};
  geometry(nullptr, verts_, idx_, true);
}

// ---- SDL calls

void Renderer::fill(const SDL_FRect& d, SDL_Color c) {
  // An opaque colour replaces what is below it, so blending is left off.
  SDL_BlendMode blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (record_) {
    DrawOp op;
    op.type = DrawOp::Fill;
    op.blend = blend;
    op.color = c;
    op.dst = d;
    record_->push_back(std::move(op));
  }
  SDL_SetRenderDrawBlendMode(r_, blend);
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(r_, &d);
}

void Renderer::copy(SDL_Texture* t, const SDL_FRect& d, SDL_Color mod, SDL_RendererFlip flip) {
  if (record_) {
    DrawOp op;
    op.type = DrawOp::Copy;
    op.tex = t;
    op.color = mod;
    op.dst = d;
    op.flip = flip;
    record_->push_back(std::move(op));
  }
  // SDL keeps these settings in the texture, and a shadow and its text share one, so they are set
  // again for every copy.
  SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(t, mod.a);
  if (flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(r_, t, nullptr, &d);
  else
    SDL_RenderCopyExF(r_, t, nullptr, &d, 0, nullptr, flip);
}

void Renderer::geometry(SDL_Texture* t, std::vector<SDL_Vertex>& v, std::vector<int>& idx,
                        bool blend) {
  SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  if (record_) {
    DrawOp op;
    op.type = DrawOp::Geometry;
    op.tex = t;
    op.blend = mode;
    op.verts = v;
    op.idx = idx;
    record_->push_back(std::move(op));
  }
  if (t) {
    // The vertices carry the tint here; a setting left by copy() would be multiplied into it.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  } else {
    // Applies to untextured triangles. Textured ones follow the texture's own blend mode, set in
    // cached().
    SDL_SetRenderDrawBlendMode(r_, mode);
  }
  SDL_RenderGeometry(r_, t, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

// Climbs from the clip under the point to its ancestors, so a plain child inside a button still
// shows the hand. No hit gives false.
bool handCursorAt(const stage::Stage& st, Point p) {
  for (const Clip* c = st.hitTest(p.x, p.y); c; c = c->parent())
    if (c->handCursor()) return true;
  return false;
}

}  // namespace app
