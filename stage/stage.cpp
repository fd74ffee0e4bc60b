/*
 * Runs a tree of clips on a virtual clock that moves only through advance() and frames(). Both
 * take timed callbacks from a queue in due order and run display frames between them; a frame
 * calls the per-frame callbacks, steps the playing clips, then moves the tweens. A tween ends
 * through a timer, so completions keep their place among other delays. New clips are built first
 * and enter frame 1 afterwards. Pointer input finds the topmost clip and sends events up through
 * its parents. Callbacks may change the tree and the lists, so many loops walk copies and check
 * that owners are alive.
 */
#include "stage/stage.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace stage {

// A function-local static, so registrations made while other globals are initialised find it
// already built.
Registry& Registry::global() {
  static Registry r;
  return r;
}

void Registry::add(const std::string& design, Factory f) {
  if (!factories_.emplace(design, std::move(f)).second) {
    std::fprintf(stderr, "vaultmere: two classes claim the design '%s'; keeping the first\n",
                 design.c_str());
    duplicates_.push_back(design);
  }
}

ClipPtr Registry::make(const std::string& design) const {
  auto it = factories_.find(design);
  return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (auto& [n, f] : factories_) out.push_back(n);
  return out;
}

Stage::Stage(const SceneLibrary& scenes, platform::Services& services, const Registry& registry)
    : scenes_(scenes), services_(services), registry_(registry) {
  // Made at once because hitTest() dereferences the overlay without a check.
  overlay_ = makePlain(Kind::Clip, "overlay");
}

Stage::~Stage() {
  // Break the handlers' hold on clips before the tree goes.
  if (root_) root_->markDead();
  if (overlay_) overlay_->markDead();
  timers_.clear();
  tweens_.clear();
}

ClipPtr Stage::make(const std::string& design, const std::string& instanceName) {
  return make(design, instanceName, nullptr);
}

ClipPtr Stage::make(const std::string& design, const std::string& instanceName,
                    const std::function<void(const ClipPtr&)>& beforeFirstFrame) {
  const Design* d = scenes_.find(design);
  ClipPtr c = registry_.make(design);
  if (!c) c = std::make_shared<Clip>();
  // A class without a scene design, or a design without a class, is valid; only a name with
  // neither gets the captioned box.
  if (!d && !registry_.has(design)) {
    std::fprintf(stderr, "vaultmere: no scene design '%s'; showing a blank clip\n", design.c_str());
    c->lookPatch_.shape = Shape::Rect;
    c->lookPatch_.w = 200;
    c->lookPatch_.h = 60;
    c->lookPatch_.caption = "missing: " + design;
  }
  build(*c, d, instanceName);
  if (beforeFirstFrame) beforeFirstFrame(c);
  enterFirst(*c);
  return c;
}

ClipPtr Stage::makePlain(Kind kind, const std::string& instanceName) {
  auto c = std::make_shared<Clip>(kind);
  build(*c, nullptr, instanceName);
  enterFirst(*c);
  return c;
}

void Stage::build(Clip& c, const Design* d, const std::string& instanceName) {
  c.stage_ = this;
  if (d) c.design_ = d;
  if (!instanceName.empty()) c.name_ = instanceName;
}

void Stage::enterFirst(Clip& c) {
  // Holds the clip for the whole call, as its own start-up code may drop the last other reference.
  // The clip must already belong to a shared_ptr.
  auto keep = c.shared_from_this();
  c.frame_ = 1;
  c.changed();
  c.syncSpans(1);
  if (!c.alive_) return;
  c.init();
  if (c.design_ && c.design_->autoplay) c.play();
  // The steps above may have moved the clip to another frame; frame 1's script is then skipped.
  if (c.frame_ == 1) c.runFrameScript(1);
}

// Builds the child and applies its entry but, unlike make(), does not run enterFirst().
ClipPtr Stage::makeChild(const ChildSpec& entry) {
  ClipPtr c;
  const Design* d = nullptr;
  if (!entry.design.empty()) {
    d = scenes_.find(entry.design);
    c = registry_.make(entry.design);
  }
  if (!c) c = std::make_shared<Clip>(entry.kind);
  build(*c, d, "");
  c->applySpec(entry);
  if (!entry.design.empty() && !d) {
    // The scene fault was said at load; show what is missing.
    c->lookPatch_.shape = Shape::Rect;
    // A size already in the patch is kept; 120 by 40 fills only what is unset.
    if (!c->lookPatch_.w) c->lookPatch_.w = 120;
    if (!c->lookPatch_.h) c->lookPatch_.h = 40;
    c->lookPatch_.caption = "missing: " + entry.design;
  }
  return c;
}

Clip& Stage::makeRoot(const std::string& design) {
  const Design* d = scenes_.find(design);
  ClipPtr c = registry_.make(design);
  if (!c) c = std::make_shared<Clip>();
  if (!d && !registry_.has(design))
    std::fprintf(stderr, "vaultmere: no scene design '%s' for the root\n", design.c_str());
  build(*c, d, design);
  root_ = c;
  pictureChanged();
  enterFirst(*c);
  return *c;
}

void Stage::setRoot(ClipPtr root) {
  root_ = std::move(root);
  // bubble() and the click search climb until they meet a null parent, so the root must have none.
  if (root_) root_->parent_ = nullptr;
  pictureChanged();
}

// ---- clock

int64_t Stage::frameTimeUs(int64_t index) const { return index * 1000000 / kFrameRate; }

int Stage::addTimer(Clip* owner, int64_t delayUs, int intervalUs, std::function<void()> fn) {
  Timer t;
  t.id = nextTimerId_++;
  t.due = nowUs_ + std::max<int64_t>(0, delayUs);
  // Breaks ties in the queue: callbacks due at the same microsecond run in the order they were
  // scheduled.
  t.seq = nextSeq_++;
  t.intervalUs = intervalUs;
  t.ownerless = owner == nullptr;
  if (owner) t.owner = owner->weak_from_this();
  t.fn = std::make_shared<std::function<void()>>(std::move(fn));
  // An owner that is already gone gets nothing scheduled, but still an id.
  if (owner && !owner->alive_) return t.id;
  queue_.insert({{t.due, t.seq}, t.id});
  timers_.emplace(t.id, std::move(t));
  return nextTimerId_ - 1;
}

int Stage::setTimeout(Clip* owner, int ms, std::function<void()> fn) {
  return addTimer(owner, int64_t(ms) * 1000, 0, std::move(fn));
}

int Stage::setInterval(Clip* owner, int ms, std::function<void()> fn) {
  // At least 1 ms, because an interval of 0 would mark the timer as one-shot.
  int us = std::max(1, ms) * 1000;
  return addTimer(owner, us, us, std::move(fn));
}

void Stage::clearTimer(int id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  // The queue key is rebuilt from due and seq, so these must change together with the queue entry,
  // as in runNextTimer().
  queue_.erase({{it->second.due, it->second.seq}, id});
  timers_.erase(it);
}

// A timer whose owner has died stays in timers_ until it falls due, so being listed is not enough.
bool Stage::timerActive(int id) const {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  if (it->second.ownerless) return true;
  auto o = it->second.owner.lock();
  return o && o->alive_;
}

size_t Stage::activeTimers() const {
  size_t n = 0;
  for (auto& [id, t] : timers_) n += timerActive(id);
  return n;
}

// Takes the earliest entry due by limitUs and returns false only if there is none. True means an
// entry was used up, even if its owner was gone and nothing ran.
bool Stage::runNextTimer(int64_t limitUs) {
  if (queue_.empty()) return false;
  auto first = *queue_.begin();
  if (first.first.first > limitUs) return false;
  queue_.erase(queue_.begin());
  int id = first.second;
  auto it = timers_.find(id);
  if (it == timers_.end()) return true;
  Timer& t = it->second;
  ClipPtr owner = t.owner.lock();
  if (!t.ownerless && (!owner || !owner->alive_)) {
    timers_.erase(it);  // its owner is gone: it never runs again
    return true;
  }
  nowUs_ = std::max(nowUs_, t.due);
  // This shared copy keeps the function alive while it runs, even if its timer is erased below or
  // by the callback itself.
  auto fn = t.fn;
  if (t.intervalUs > 0) {
    // Counted from the last due time, not the clock, so a 100 ms interval set at 0 falls at 100,
    // 200 and 300 without drift. It is queued before the call so that the callback can stop it
    // with clearTimer().
    t.due += t.intervalUs;
    t.seq = nextSeq_++;
    queue_.insert({{t.due, t.seq}, id});
  } else {
    timers_.erase(it);
  }
  (*fn)();
  return true;
}

// A 0 ms delay set by one of these callbacks is due at once and runs in the same loop.
void Stage::flush() {
  while (runNextTimer(nowUs_)) {
  }
}

void Stage::advance(int64_t ms) {
  // Never back, and never past the clock's end.
  ms = std::clamp<int64_t>(ms, 0, (INT64_MAX - nowUs_) / 1000);
  int64_t target = nowUs_ + ms * 1000;
  while (true) {
    // Worked out from the frame index, so rounding never builds up: frames 1, 2 and 3 fall at
    // 33333, 66666 and 100000 microseconds.
    int64_t nextFrame = frameTimeUs(frameIndex_ + 1);
    int64_t nextTimer = queue_.empty() ? INT64_MAX : queue_.begin()->first.first;
    // A timer due exactly at a frame's time runs before that frame. From 0, advance(100) with a
    // 100 ms delay pending runs frames 1 and 2, the delay, then frame 3.
    if (nextTimer <= target && nextTimer <= nextFrame) {
      runNextTimer(nextTimer);
    } else if (nextFrame <= target) {
      nowUs_ = nextFrame;
      runFrame();
    } else {
      break;
    }
  }
  nowUs_ = std::max(nowUs_, target);
  flush();
}

void Stage::frames(int n) {
  for (int i = 0; i < n; ++i) {
    // Run what falls due up to the next frame's own time, then the frame.
    int64_t next = frameTimeUs(frameIndex_ + 1);
    while (!queue_.empty() && queue_.begin()->first.first <= next)
      runNextTimer(queue_.begin()->first.first);
    nowUs_ = std::max(nowUs_, next);
    runFrame();
    flush();
  }
}

// Owner and key together name a callback: a repeated pair is ignored and the first function stays.
// Unlike a timer's, this owner must not be null.
void Stage::onEnterFrame(Clip* owner, const std::string& key, std::function<void()> fn) {
  for (auto& f : frameCallbacks_)
    if (f.owner.lock().get() == owner && f.key == key) return;
  frameCallbacks_.push_back(
      {owner->weak_from_this(), key, std::make_shared<std::function<void()>>(std::move(fn))});
}

void Stage::offEnterFrame(Clip* owner, const std::string& key) {
  frameCallbacks_.erase(std::remove_if(frameCallbacks_.begin(), frameCallbacks_.end(),
                                       [&](const FrameCallback& f) {
                                         return f.owner.lock().get() == owner && f.key == key;
                                       }),
                        frameCallbacks_.end());
}

void Stage::registerPlaying(Clip& c) {
  for (auto& w : playing_)
    if (w.lock().get() == &c) return;
  playing_.push_back(c.weak_from_this());
}

void Stage::runFrame() {
  ++frameIndex_;
  // Walks a copy, so callbacks can add or remove others; added ones wait for the next frame, and
  // removed ones may still run in this one.
  auto callbacks = frameCallbacks_;
  for (auto& f : callbacks) {
    auto o = f.owner.lock();
    if (o && o->alive_) (*f.fn)();
  }
  frameCallbacks_.erase(std::remove_if(frameCallbacks_.begin(), frameCallbacks_.end(),
                                       [](const FrameCallback& f) {
                                         auto o = f.owner.lock();
                                         return !o || !o->alive_;
                                       }),
                        frameCallbacks_.end());
  // Copied after the callbacks, so a clip they register as playing already steps in this frame.
  auto playing = playing_;
  for (auto& w : playing) {
    auto c = w.lock();
    if (c && c->alive_ && c->playing_) c->nextFrame();
  }
  playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                [](const std::weak_ptr<Clip>& w) {
                                  auto c = w.lock();
                                  return !c || !c->alive_ || !c->playing_;
                                }),
                 playing_.end());
  // Tweens go last, so their values win over what callbacks and frame steps set.
  updateTweens();
}

// ---- tweens

void Stage::setProp(Clip& c, Prop p, double v) {
  switch (p) {
    case Prop::X:
      c.setX(v);
      break;
    case Prop::Y:
      c.setY(v);
      break;
    case Prop::ScaleX:
      c.setScaleX(v);
      break;
    case Prop::ScaleY:
      c.setScaleY(v);
      break;
    case Prop::Alpha:
      c.setAlpha(v);
      break;
    case Prop::Rotation:
      c.setRotation(v);
      break;
  }
}

double Stage::getProp(const Clip& c, Prop p) const {
  switch (p) {
    case Prop::X:
      return c.x_;
    case Prop::Y:
      return c.y_;
    case Prop::ScaleX:
      return c.sx_;
    case Prop::ScaleY:
      return c.sy_;
    case Prop::Alpha:
      return c.alpha_;
    case Prop::Rotation:
      return c.rot_;
  }
  return 0;
}

int Stage::tween(Clip& target, TweenSpec params) {
  // A new tween of a property takes it over from the running one.
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    TweenRun& t = it->second;
    if (t.target.lock().get() == &target) {
      // props, from and to are parallel, so an index leaves all three. With X and Alpha running, a
      // new Alpha tween leaves the old one moving X to its own end. A tween left with nothing goes
      // without calling onComplete.
      for (auto& [p, v] : params.to) {
        for (size_t i = 0; i < t.props.size(); ++i) {
          if (t.props[i] == p) {
            t.props.erase(t.props.begin() + long(i));
            t.from.erase(t.from.begin() + long(i));
            t.to.erase(t.to.begin() + long(i));
            break;
          }
        }
      }
      if (t.props.empty()) {
        clearTimer(t.endTimer);
        it = tweens_.erase(it);
        continue;
      }
    }
    ++it;
  }
  TweenRun t;
  t.id = nextTweenId_++;
  t.target = target.weak_from_this();
  for (auto& [p, v] : params.to) {
    t.props.push_back(p);
    // Read now, so a takeover half-way carries on from the present value without a jump.
    t.from.push_back(getProp(target, p));
    t.to.push_back(v);
  }
  t.start = nowUs_;
  t.ms = std::max(0, params.ms);
  t.easing = params.easing;
  t.onComplete = std::move(params.onComplete);
  t.yoyo = params.yoyo;
  t.pauseMs = params.pauseMs;
  int id = t.id;
  // A timer ends the tween, so it finishes at its exact time and not at the next frame.
  t.endTimer = setTimeout(&target, t.ms, [this, id] { finishTween(id); });
  tweens_.emplace(id, std::move(t));
  return id;
}

void Stage::finishTween(int id) {
  auto it = tweens_.find(id);
  if (it == tweens_.end()) return;
  TweenRun& t = it->second;
  auto target = t.target.lock();
  if (!target || !target->alive_) {
    tweens_.erase(it);
    return;
  }
  // Sets the exact end values, as the last frame step may have stopped short of them.
  for (size_t i = 0; i < t.props.size(); ++i) setProp(*target, t.props[i], t.to[i]);
  if (t.yoyo) {
    // The way back swaps the ends and waits out the pause. With ms = 500 and pauseMs = 200, a leg
    // ending at 500 is followed by one from 700 to 1200. This goes on until the tween is stopped,
    // so onComplete is not called.
    std::swap(t.from, t.to);
    t.start = nowUs_ + int64_t(t.pauseMs) * 1000;
    t.endTimer = setTimeout(target.get(), t.pauseMs + t.ms, [this, id] { finishTween(id); });
    return;
  }
  // Moved out and the entry erased before the call, so the callback can start or stop tweens
  // freely.
  auto done = std::move(t.onComplete);
  tweens_.erase(it);
  if (done) done();
}

void Stage::updateTweens() {
  std::vector<int> ids;
  for (auto& [id, t] : tweens_) ids.push_back(id);
  for (int id : ids) {
    auto it = tweens_.find(id);
    if (it == tweens_.end()) continue;
    TweenRun& t = it->second;
    auto target = t.target.lock();
    if (!target || !target->alive_) {
      clearTimer(t.endTimer);
      tweens_.erase(it);
      continue;
    }
    // A start still ahead means a yoyo pause. A zero length is left to finishTween(), as it would
    // divide by zero below.
    if (nowUs_ < t.start || t.ms <= 0) continue;
    // 100000 microseconds into a 1000 ms tween, ease() is given 0.1.
    double k = ease(t.easing, double(nowUs_ - t.start) / (t.ms * 1000.0));
    for (size_t i = 0; i < t.props.size(); ++i)
      setProp(*target, t.props[i], t.from[i] + (t.to[i] - t.from[i]) * k);
  }
}

void Stage::stopTween(int id) {
  auto it = tweens_.find(id);
  if (it == tweens_.end()) return;
  clearTimer(it->second.endTimer);
  tweens_.erase(it);
}

void Stage::stopTweens(Clip& target) {
  std::vector<int> ids;
  for (auto& [id, t] : tweens_)
    if (t.target.lock().get() == &target) ids.push_back(id);
  for (int id : ids) stopTween(id);
}

bool Stage::tweening(const Clip& target) const {
  for (auto& [id, t] : tweens_)
    if (t.target.lock().get() == &target) return true;
  return false;
}

// ---- pointer

Clip* Stage::hitIn(Clip& c, Point p) const {
  if (!c.visible_ || !c.alive_) return nullptr;
  // Later children lie on top, so they are asked first, and the clip's own shape last.
  for (auto it = c.children_.rbegin(); it != c.children_.rend(); ++it) {
    if (Clip* h = hitIn(**it, p)) {
      // The clip takes the hit for its child. If it takes no pointer input itself, the search goes
      // on with the siblings beneath it.
      if (!c.mouseChildren_) return c.mouse_ ? &c : nullptr;
      return h;
    }
  }
  if (c.mouse_ && c.shapeContains(p)) return &c;
  return nullptr;
}

Clip* Stage::hitTest(double x, double y) const {
  if (Clip* h = hitIn(*overlay_, {x, y})) return h;
  return root_ ? hitIn(*root_, {x, y}) : nullptr;
}

void Stage::bubble(Clip* target, Ev type, Point p) {
  if (!target) return;
  std::vector<ClipPtr> chain;
  // The chain is held before the first handler runs, so the event climbs the parents as they were
  // even if handlers move or discard clips.
  for (Clip* c = target; c; c = c->parent_) chain.push_back(c->shared_from_this());
  PointerEvent e{type, target, nullptr, p.x, p.y};
  for (auto& c : chain) {
    if (!c->alive_) continue;
    c->dispatch(e);
  }
}

void Stage::pointerDown(double x, double y) {
  pointerMove(x, y);
  // Asked again because handlers run by pointerMove() may have changed what lies here.
  Clip* t = hitTest(x, y);
  pressed_ = t ? t->weak_from_this() : std::weak_ptr<Clip>();
  bubble(t, Ev::Press, {x, y});
}

void Stage::pointerUp(double x, double y) {
  pointerMove(x, y);
  Clip* t = hitTest(x, y);
  ClipPtr down = pressed_.lock();
  pressed_.reset();
  ClipPtr up = t ? t->shared_from_this() : nullptr;
  bubble(up.get(), Ev::Release, {x, y});
  emit(StageEv::Release);
  // Release handlers may have discarded either clip; then there is no click.
  if (down && down->alive_ && up && up->alive_) {
    // A click goes to the controls that hold both the press and the release.
    for (Clip* c = up.get(); c; c = c->parent_) {
      // Climbs from the release to the first clip that also contains the press: pressing a
      // button's icon and letting go on its caption clicks the button, not the icon or the
      // caption.
      if (c->contains(down.get())) {
        // A check box ticks before its handlers hear of the click.
        for (Clip* b = c; b; b = b->parent_)
          if (b->kind_ == Kind::CheckBox) b->setSelected(!b->selected_);
        bubble(c, Ev::Click, {x, y});
        break;
      }
    }
  }
}

void Stage::pointerMove(double x, double y) {
  // Hover is worked out even when the pointer stands still, since the tree may have changed under
  // it; only Move needs a new position.
  bool moved = x != pointer_.x || y != pointer_.y;
  pointer_ = {x, y};
  Clip* t = hitTest(x, y);
  ClipPtr old = hover_.lock();
  if (old.get() != t) {
    // Set before Out and Over are sent, so hovered() already gives the new clip in their handlers.
    hover_ = t ? t->weak_from_this() : std::weak_ptr<Clip>();
    if (old && old->alive_) bubble(old.get(), Ev::Out, {x, y});
    bubble(t, Ev::Over, {x, y});
  }
  if (moved) bubble(t, Ev::Move, {x, y});
}

// ---- stage events

void Stage::on(StageEv ev, const void* owner, const std::string& key, std::function<void()> fn) {
  auto& list = listeners_[ev];
  for (auto& l : list)
    if (l.owner == owner && l.key == key) return;
  list.push_back({owner, key, std::make_shared<std::function<void()>>(std::move(fn)), false, {}});
}

void Stage::on(StageEv ev, Clip& owner, const std::string& key, std::function<void()> fn) {
  on(ev, static_cast<const void*>(&owner), key, std::move(fn));
  // The call above ignores a repeated pair, so the entry is looked up here and tied to the clip's
  // life whether it is new or not.
  for (auto& l : listeners_[ev]) {
    if (l.owner == &owner && l.key == key) {
      l.owned = true;
      l.life = owner.weak_from_this();
    }
  }
}

void Stage::off(StageEv ev, const void* owner, const std::string& key) {
  auto& list = listeners_[ev];
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Listener& l) { return l.owner == owner && l.key == key; }),
             list.end());
}

// A listener whose clip has died stays listed until the next emit(), but counts as absent here.
bool Stage::has(StageEv ev, const void* owner, const std::string& key) const {
  auto it = listeners_.find(ev);
  if (it == listeners_.end()) return false;
  for (auto& l : it->second)
    if (l.owner == owner && l.key == key) return !listenerGone(l);
  return false;
}

// Listeners added with a bare pointer do not expire; they last until off().
bool Stage::listenerGone(const Listener& l) {
  if (!l.owned) return false;
  auto c = l.life.lock();
  return !c || !c->alive_;
}

void Stage::emit(StageEv ev) {
  auto it = listeners_.find(ev);
  if (it == listeners_.end()) return;
  auto gone = [](const Listener& l) { return listenerGone(l); };
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
  // Handlers may change the list, so a copy is run. Each entry is checked again before its call,
  // as an earlier handler may have discarded its clip; one removed by off() meanwhile still gets
  // this event.
  std::vector<Listener> due = list;
  for (auto& l : due)
    if (!gone(l)) (*l.fn)();
}

// ---- misses

void Stage::recordMiss(const Clip& asked, const std::string& name) {
  Miss m{asked.path(), asked.designName(), asked.currentFrame(), name};
  // Shared by all stages and never cleared, so each design, frame and name is printed once, while
  // misses_ gains an entry every time.
  static std::set<std::string> said;
  std::string key = m.design + "/" + std::to_string(m.frame) + "/" + name;
  if (said.insert(key).second)
    std::fprintf(stderr, "vaultmere: %s (design %s, frame %d) has no '%s'\n", m.where.c_str(),
                 m.design.empty() ? "-" : m.design.c_str(), m.frame, name.c_str());
  misses_.push_back(std::move(m));
}

Clip& Stage::standIn() {
  if (!standIn_) {
    standIn_ = std::make_shared<Clip>();
    standIn_->stage_ = this;
    standIn_->standIn_ = true;
    // Dead from the start, so addTimer() schedules nothing for it and hitIn() and bubble() pass it
    // by.
    standIn_->alive_ = false;
    standIn_->name_ = "(missing)";
  }
  return *standIn_;
}

}  // namespace stage
