#include "stage/clip.h"

#include <algorithm>
#include <cmath>

#include "stage/stage.h"

namespace stage {

const std::string Clip::empty_;

std::string Clip::path() const {
  std::vector<const Clip*> chain;
  for (const Clip* c = this; c; c = c->parent_) chain.push_back(c);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '.';
    out += (*it)->name_.empty() ? "?" : (*it)->name_;
  }
  return out;
}

void Clip::addChild(ClipPtr child) {
  if (!child || child.get() == this) return;
  if (child->parent_) child->parent_->removeChild(child.get());
  child->parent_ = this;
  children_.push_back(std::move(child));
  changed();
}

void Clip::removeChild(Clip* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const ClipPtr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  ClipPtr keep = *it;  // the caller may hold the only other reference
  children_.erase(it);
  keep->parent_ = nullptr;
  for (auto& s : specChildren_)
    if (s.get() == child) s.reset();
  changed();
}

void Clip::discardChild(Clip* child) {
  if (!child || child->parent_ != this) return;
  ClipPtr keep = child->shared_from_this();
  removeChild(child);
  keep->markDead();
}

bool Clip::contains(const Clip* d) const {
  for (; d; d = d->parent_)
    if (d == this) return true;
  return false;
}

Clip* Clip::find(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Clip* Clip::findPath(const std::string& dotted) const {
  const Clip* cur = this;
  size_t start = 0;
  while (cur) {
    size_t dot = dotted.find('.', start);
    std::string part =
        dotted.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    Clip* next = cur->find(part);
    if (!next) next = const_cast<Clip*>(cur)->memberClip(part);
    if (dot == std::string::npos) return next;
    cur = next;
    start = dot + 1;
  }
  return nullptr;
}

Clip& Clip::at(const std::string& name) {
  if (standIn_) return *this;
  if (Clip* c = find(name)) return *c;
  if (Clip* c = memberClip(name)) return *c;
  stage_->recordMiss(*this, name);
  return stage_->standIn();
}

Clip& Clip::at_path(const std::string& dotted) {
  Clip* cur = this;
  size_t start = 0;
  while (true) {
    size_t dot = dotted.find('.', start);
    cur =
        &cur->at(dotted.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return *cur;
    start = dot + 1;
  }
}

std::string Clip::currentLabel() const {
  if (!design_) return "";
  auto it = design_->frameLabels.find(frame_);
  return it == design_->frameLabels.end() ? "" : it->second;
}

std::optional<int> Clip::frameOf(const std::string& label) const {
  if (!design_) return std::nullopt;
  return design_->frameOf(label);
}

void Clip::gotoAndStop(int frame) {
  playing_ = false;
  enterFrame(frame, false);
}

void Clip::gotoAndStop(const std::string& label) {
  if (auto f = frameOf(label)) return gotoAndStop(*f);
  if (stage_) stage_->recordMiss(*this, "frame label " + label);
}

void Clip::gotoAndPlay(int frame) {
  playing_ = true;
  if (stage_) stage_->registerPlaying(*this);
  enterFrame(frame, false);
}

void Clip::gotoAndPlay(const std::string& label) {
  if (auto f = frameOf(label)) return gotoAndPlay(*f);
  if (stage_) stage_->recordMiss(*this, "frame label " + label);
}

void Clip::play() {
  if (playing_ || !alive_) return;
  playing_ = true;
  if (stage_) stage_->registerPlaying(*this);
}

void Clip::stop() { playing_ = false; }

void Clip::nextFrame() { enterFrame(frame_ >= totalFrames() ? 1 : frame_ + 1, true); }

void Clip::setFrameScript(int frame, std::function<void()> fn) {
  scripts_[frame].push_back(std::move(fn));
}

void Clip::setFrameScript(const std::string& label, std::function<void()> fn) {
  if (auto f = frameOf(label)) return setFrameScript(*f, std::move(fn));
  if (stage_) stage_->recordMiss(*this, "frame label " + label);
}

void Clip::enterFrame(int frame, bool) {
  if (!alive_ || standIn_) return;
  frame = std::clamp(frame, 1, totalFrames());
  bool same = frame == frame_;
  frame_ = frame;
  if (!same) {
    changed();
    syncSpans(frame);
  }
  if (frame_ == frame) runFrameScript(frame);
}

void Clip::runFrameScript(int frame) {
  auto it = scripts_.find(frame);
  if (it == scripts_.end()) return;
  auto keep = shared_from_this();
  auto scripts = it->second;  // a set-up may bind more
  for (auto& s : scripts) {
    if (!alive_ || frame_ != frame) break;  // it moved on to another frame
    s();
  }
}

void Clip::syncSpans(int frame) {
  if (!design_) return;
  auto keep = shared_from_this();
  const auto& entries = design_->children;
  specChildren_.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    bool inside = frame >= entries[i].first && frame <= entries[i].last;
    if (!inside && specChildren_[i]) {
      ClipPtr c = specChildren_[i];
      specChildren_[i].reset();
      if (c->parent_ == this)
        discardChild(c.get());
      else
        c->markDead();
    }
  }
  std::vector<ClipPtr> made;
  for (size_t i = 0; i < entries.size(); ++i) {
    bool inside = frame >= entries[i].first && frame <= entries[i].last;
    if (!inside || specChildren_[i]) continue;
    ClipPtr c = stage_->makeChild(entries[i]);
    // Stack it above the design's earlier children, below later ones and
    // below anything code added.
    size_t pos = 0;
    for (size_t j = i; j-- > 0;) {
      if (!specChildren_[j]) continue;
      auto it = std::find(children_.begin(), children_.end(), specChildren_[j]);
      if (it != children_.end()) {
        pos = static_cast<size_t>(it - children_.begin()) + 1;
        break;
      }
    }
    c->parent_ = this;
    children_.insert(children_.begin() + static_cast<long>(pos), c);
    specChildren_[i] = c;
    made.push_back(c);
    changed();
  }
  for (auto& c : made) {
    if (frame_ != frame || !alive_) break;
    if (c->alive_ && c->parent_ == this) stage_->enterFirst(*c);
  }
}

void Clip::markDead() {
  if (!alive_) return;
  alive_ = false;
  playing_ = false;
  handlers_.clear();
  changed();  // a dead clip takes no pointer: the cursor may change
  for (auto& c : children_) c->markDead();
}

void Clip::applySpec(const ChildSpec& s) {
  name_ = s.name;
  x_ = s.x, y_ = s.y, sx_ = s.sx, sy_ = s.sy;
  setRotation(s.rot);
  alpha_ = s.alpha;
  visible_ = s.visible;
  hand_ = s.hand;
  mouse_ = s.mouse;
  mouseChildren_ = s.mouseChildren;
  lookPatch_ = s.look;
  if (s.design.empty() && kind_ == Kind::Clip && !lookPatch_.shape && lookPatch_.w && lookPatch_.h)
    lookPatch_.shape = Shape::Rect;
  text_ = s.text;
  checkLabel_ = s.checkLabel;
}

void Clip::setRotation(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  put(rot_, r);
}

void Clip::changed(bool ofVisibility) {
  // Only a clip that is drawn can change the picture (or the cursor: hidden
  // clips take no pointer either): one on the shown tree under shown clips,
  // and shown itself unless what changed is whether it is.
  if (!visible_ && !ofVisibility) return;
  const Clip* top = this;
  for (; top->parent_; top = top->parent_)
    if (!top->parent_->visible_) return;
  Stage* st = top->stage_;
  if (st && (top == st->root_.get() || top == st->overlay_.get())) st->pictureChanged();
}

Look Clip::look() const {
  Look l = design_ ? design_->lookAt(frame_) : Look{};
  lookPatch_.applyTo(l);
  return l;
}

Matrix Clip::localMatrix() const { return Matrix::of(x_, y_, sx_, sy_, rot_); }

Matrix Clip::globalMatrix() const {
  Matrix m = localMatrix();
  for (const Clip* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Point Clip::localToGlobal(Point p) const { return globalMatrix().apply(p); }
Point Clip::globalToLocal(Point p) const { return globalMatrix().inverse().apply(p); }

std::optional<Rect> Clip::ownRect() const {
  Look l = look();
  bool boxed = kind_ != Kind::Clip || l.shape != Shape::None;
  if (!boxed || l.w <= 0 || l.h <= 0) return std::nullopt;
  if (l.anchor == Anchor::TopLeft) return Rect{0, 0, l.w, l.h};
  return Rect{-l.w / 2, -l.h / 2, l.w, l.h};
}

std::optional<Rect> Clip::bounds(const Clip* space) const {
  Matrix toSpace = globalMatrix();
  if (space) toSpace = space->globalMatrix().inverse() * toSpace;
  std::optional<Rect> out;
  if (auto r = ownRect()) out = toSpace.box(*r);
  for (auto& c : children_) {
    if (!c->visible_) continue;
    if (auto b = c->bounds(space)) out = out ? out->united(*b) : *b;
  }
  return out;
}

bool Clip::hitTestObject(const Clip& other) const {
  auto a = bounds(), b = other.bounds();
  return a && b && a->overlaps(*b);
}

bool Clip::hitTestPoint(double sx, double sy) const {
  auto b = bounds();
  return b && b->contains({sx, sy});
}

bool Clip::shapeContains(Point screen) const {
  auto r = ownRect();
  if (!r) return false;
  Point p = globalToLocal(screen);
  if (!r->contains(p)) return false;
  if (kind_ == Kind::Clip && look().shape == Shape::Ellipse) {
    Point c = r->centre();
    double dx = (p.x - c.x) / (r->w / 2), dy = (p.y - c.y) / (r->h / 2);
    return dx * dx + dy * dy <= 1.0;
  }
  return true;
}

void Clip::on(Ev ev, const void* owner, const std::string& key, HandlerFn fn) {
  if (!alive_ || standIn_) return;
  auto& list = handlers_[ev];
  for (auto& h : list)
    if (h.owner == owner && h.key == key) return;
  list.push_back({owner, key, std::make_shared<HandlerFn>(std::move(fn))});
}

void Clip::off(Ev ev, const void* owner, const std::string& key) {
  auto it = handlers_.find(ev);
  if (it == handlers_.end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Handler& h) { return h.owner == owner && h.key == key; }),
             list.end());
}

void Clip::offAll(Ev ev) { handlers_.erase(ev); }

bool Clip::has(Ev ev, const void* owner, const std::string& key) const {
  auto it = handlers_.find(ev);
  if (it == handlers_.end()) return false;
  for (auto& h : it->second)
    if (h.owner == owner && h.key == key) return true;
  return false;
}

size_t Clip::handlerCount(Ev ev) const {
  auto it = handlers_.find(ev);
  return it == handlers_.end() ? 0 : it->second.size();
}

void Clip::dispatch(PointerEvent& e) {
  auto it = handlers_.find(e.type);
  if (it == handlers_.end()) return;
  std::vector<std::shared_ptr<HandlerFn>> due;
  for (auto& h : it->second) due.push_back(h.fn);
  auto keep = shared_from_this();
  for (auto& fn : due) {
    if (!alive_) break;
    e.currentTarget = this;
    (*fn)(e);
  }
}

int Clip::after(int ms, std::function<void()> fn) {
  return stage_->setTimeout(this, ms, std::move(fn));
}

int Clip::every(int ms, std::function<void()> fn) {
  return stage_->setInterval(this, ms, std::move(fn));
}

Value Clip::get(const std::string& name) const {
  auto it = vars_.find(name);
  return it == vars_.end() ? Value() : it->second;
}

std::optional<Value> Clip::member(const std::string& name) const {
  auto it = vars_.find(name);
  if (it == vars_.end()) return std::nullopt;
  return it->second;
}

double ease(Easing e, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (e) {
    case Easing::Linear:
      return t;
    case Easing::QuadIn:
      return t * t;
    case Easing::QuadOut:
      return 1 - (1 - t) * (1 - t);
    case Easing::QuadInOut:
      return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Easing::CubicOut:
      return 1 - std::pow(1 - t, 3);
    case Easing::BackOut: {
      const double s = 1.70158;
      double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Easing::ElasticOut:
      if (t == 0 || t == 1) return t;
      return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * M_PI / 3)) + 1;
    case Easing::BounceOut: {
      const double n = 7.5625, d = 2.75;
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) return t -= 1.5 / d, n * t * t + 0.75;
      if (t < 2.5 / d) return t -= 2.25 / d, n * t * t + 0.9375;
      return t -= 2.625 / d, n * t * t + 0.984375;
    }
  }
  return t;
}

}  // namespace stage
