// The stage: the display tree's root, the virtual clock with its delays and
// intervals, tweens, frames played at the display rate, pointer dispatch and
// device events. One thread, deterministic given its inputs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/scene.h"

namespace platform {
struct Services;
}

namespace stage {

// The authored screen, in which every position is given, and the display rate.
constexpr int kScreenW = 1280;
constexpr int kScreenH = 720;
constexpr int kFrameRate = 30;

// Design name to behaviour class. A design without a class is a picture.
class Registry {
 public:
  using Factory = std::function<ClipPtr()>;
  static Registry& global();
  void add(const std::string& design, Factory f);
  bool has(const std::string& design) const { return factories_.count(design) > 0; }
  ClipPtr make(const std::string& design) const;
  std::vector<std::string> names() const;
  // Names registered twice (the first registration is kept).
  const std::vector<std::string>& duplicates() const { return duplicates_; }

 private:
  std::map<std::string, Factory> factories_;
  std::vector<std::string> duplicates_;
};

// Registers a class for a design at start-up: VM_DESIGN(Level9, "level9").
#define VM_DESIGN_CAT2(a, b) a##b
#define VM_DESIGN_CAT(a, b) VM_DESIGN_CAT2(a, b)
#define VM_DESIGN(Class, name)                                                       \
  static const bool VM_DESIGN_CAT(vm_design_reg_, __LINE__) = [] {                   \
    ::stage::Registry::global().add(name, [] { return std::make_shared<Class>(); }); \
    return true;                                                                     \
  }()

enum class Prop { X, Y, ScaleX, ScaleY, Alpha, Rotation };

struct TweenSpec {
  std::vector<std::pair<Prop, double>> to;
  int ms = 1000;
  Easing easing = Easing::QuadOut;
  std::function<void()> onComplete;
  bool yoyo = false;  // endless back and forth
  int pauseMs = 0;    // pause between repeats
};

enum class StageEv { Back, Activate, Deactivate, Release, Key };

class Stage {
 public:
  Stage(const SceneLibrary& scenes, platform::Services& services,
        const Registry& registry = Registry::global());
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  const SceneLibrary& scenes() const { return scenes_; }
  platform::Services& services() { return services_; }

  // Makes a clip of a design: its class (or a plain clip), its look and
  // children, its frame-1 set-up run. Unknown designs give a captioned plain
  // clip and a message on stderr.
  ClipPtr make(const std::string& design, const std::string& instanceName = "");
  // The same, with a step that runs before frame 1 is shown (to hand the
  // new clip out or place it, so that its first set-up already finds it).
  ClipPtr make(const std::string& design, const std::string& instanceName,
               const std::function<void(const ClipPtr&)>& beforeFirstFrame);
  // Makes a plain clip, a text field or a check box with no design.
  ClipPtr makePlain(Kind kind = Kind::Clip, const std::string& instanceName = "");
  template <class T>
  std::shared_ptr<T> makeAs(const std::string& design, const std::string& instanceName = "") {
    return std::dynamic_pointer_cast<T>(make(design, instanceName));
  }

  // The display tree's root (the game's outermost object) and a layer drawn
  // above it (the ad stand-ins).
  void setRoot(ClipPtr root);
  // Makes the root from a design; it is the root already while its first
  // frame's set-up runs.
  Clip& makeRoot(const std::string& design);
  Clip* root() const { return root_.get(); }
  Clip& overlay() { return *overlay_; }
  const Clip& overlay() const { return *overlay_; }
  template <class T>
  T* rootAs() const {
    return dynamic_cast<T*>(root_.get());
  }

  // ---- clock
  int64_t now() const { return nowUs_ / 1000; }
  int64_t nowUs() const { return nowUs_; }
  int64_t frameCount() const { return frameIndex_; }
  int setTimeout(Clip* owner, int ms, std::function<void()> fn);
  int setInterval(Clip* owner, int ms, std::function<void()> fn);
  void clearTimer(int id);  // 0 or a stopped id: nothing
  bool timerActive(int id) const;
  size_t activeTimers() const;
  // Runs everything due now (0 ms delays) without advancing the clock.
  void flush();
  // Advances the clock, running delays, intervals and display frames in
  // time order as time passes.
  void advance(int64_t ms);
  // Advances to the next display frame and runs it; n times.
  void frames(int n);
  // Per-frame callbacks at the display rate, owned like delays.
  void onEnterFrame(Clip* owner, const std::string& key, std::function<void()> fn);
  void offEnterFrame(Clip* owner, const std::string& key);

  // ---- what is drawn: goes up whenever the picture may have changed (a
  // drawn property, the tree, a frame, a tween's step); while it stands
  // still, a new drawing would look the same as the last one.
  uint64_t pictureVersion() const { return pictureVersion_; }
  void pictureChanged() { ++pictureVersion_; }

  // ---- tweens
  int tween(Clip& target, TweenSpec params);
  void stopTween(int id);  // without completion
  void stopTweens(Clip& target);
  bool tweening(const Clip& target) const;

  // ---- pointer input, in screen coordinates
  void pointerDown(double x, double y);
  void pointerUp(double x, double y);
  void pointerMove(double x, double y);
  Point pointer() const { return pointer_; }
  // The topmost shown, pointer-enabled object at a point (overlay first).
  Clip* hitTest(double x, double y) const;
  Clip* hovered() const { return hover_.lock().get(); }

  // ---- device and stage-level events, identified like pointer handlers
  void on(StageEv ev, const void* owner, const std::string& key, std::function<void()> fn);
  // The same, owned by a clip: the listener goes when the clip is discarded.
  void on(StageEv ev, Clip& owner, const std::string& key, std::function<void()> fn);
  void off(StageEv ev, const void* owner, const std::string& key);
  bool has(StageEv ev, const void* owner, const std::string& key) const;
  void backKey() { emit(StageEv::Back); }
  void activate() { emit(StageEv::Activate); }
  void deactivate() { emit(StageEv::Deactivate); }

  // ---- names the code asked for that the scene lacks
  struct Miss {
    std::string where;  // path of the clip asked
    std::string design;
    int frame;
    std::string name;
  };
  const std::vector<Miss>& missingNames() const { return misses_; }
  void clearMissingNames() { misses_.clear(); }
  void recordMiss(const Clip& asked, const std::string& name);
  Clip& standIn();

 private:
  friend class Clip;
  struct Timer {
    int id;
    int64_t due;
    int64_t seq;
    int intervalUs;  // 0: one-shot
    std::weak_ptr<Clip> owner;
    bool ownerless;
    std::shared_ptr<std::function<void()>> fn;
  };
  struct TweenRun {
    int id;
    std::weak_ptr<Clip> target;
    std::vector<Prop> props;
    std::vector<double> from, to;
    int64_t start;
    int ms;
    Easing easing;
    std::function<void()> onComplete;
    bool yoyo;
    int pauseMs;
    int endTimer = 0;
  };
  struct Listener {
    const void* owner;
    std::string key;
    std::shared_ptr<std::function<void()>> fn;
    bool owned = false;  // tied to `life`
    std::weak_ptr<Clip> life;
  };
  struct FrameCallback {
    std::weak_ptr<Clip> owner;
    std::string key;
    std::shared_ptr<std::function<void()>> fn;
  };

  void build(Clip& c, const Design* d, const std::string& instanceName);
  void enterFirst(Clip& c);
  ClipPtr makeChild(const ChildSpec& entry);
  int addTimer(Clip* owner, int64_t delayUs, int intervalUs, std::function<void()> fn);
  bool runNextTimer(int64_t limitUs);
  void runFrame();
  void updateTweens();
  void finishTween(int id);
  void setProp(Clip& c, Prop p, double v);
  double getProp(const Clip& c, Prop p) const;
  Clip* hitIn(Clip& c, Point p) const;
  void bubble(Clip* target, Ev type, Point p);
  void emit(StageEv ev);
  static bool listenerGone(const Listener& l);
  void registerPlaying(Clip& c);
  int64_t frameTimeUs(int64_t index) const;

  const SceneLibrary& scenes_;
  platform::Services& services_;
  const Registry& registry_;
  ClipPtr root_;
  ClipPtr overlay_;
  ClipPtr standIn_;

  uint64_t pictureVersion_ = 0;
  int64_t nowUs_ = 0;
  int64_t frameIndex_ = 0;  // display frames run so far
  int nextTimerId_ = 1;
  int64_t nextSeq_ = 0;
  std::map<int, Timer> timers_;
  std::set<std::pair<std::pair<int64_t, int64_t>, int>> queue_;  // ((due, seq), id)

  int nextTweenId_ = 1;
  std::map<int, TweenRun> tweens_;
  std::vector<FrameCallback> frameCallbacks_;
  std::vector<std::weak_ptr<Clip>> playing_;

  Point pointer_;
  std::weak_ptr<Clip> pressed_;
  std::weak_ptr<Clip> hover_;
  std::map<StageEv, std::vector<Listener>> listeners_;
  std::vector<Miss> misses_;
};

}  // namespace stage
