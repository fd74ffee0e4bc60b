// A clip of the display tree: frames with set-ups, children on frame spans,
// transform and look, pointer handlers, named values.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stage/geometry.h"
#include "stage/scene.h"
#include "stage/value.h"

namespace stage {

class Stage;
class Clip;
using ClipPtr = std::shared_ptr<Clip>;

enum class Ev { Press, Click, Release, Over, Out, Move };

struct PointerEvent {
  Ev type;
  Clip* target = nullptr;         // the topmost object under the pointer
  Clip* currentTarget = nullptr;  // the control whose handler runs
  double stageX = 0, stageY = 0;
};

using HandlerFn = std::function<void(PointerEvent&)>;

struct Glow {
  uint32_t color = 0xFFFFFF;
  double alpha = 1, blurX = 6, blurY = 6, strength = 2;
  int quality = 1;
  bool operator==(const Glow&) const = default;
};

class Clip : public std::enable_shared_from_this<Clip> {
 public:
  explicit Clip(Kind kind = Kind::Clip) : kind_(kind) {}
  virtual ~Clip() = default;
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  // Called once after the design is attached, before frame 1 is shown:
  // bind frame set-ups here.
  virtual void init() {}

  // ---- identity and tree
  const std::string& name() const { return name_; }
  void setName(std::string n) { put(name_, std::move(n)); }  // a hotspot shows its name
  const std::string& designName() const { return design_ ? design_->name : empty_; }
  const Design* design() const { return design_; }
  Kind kind() const { return kind_; }
  Clip* parent() const { return parent_; }
  Stage& stage() const { return *stage_; }
  bool alive() const { return alive_; }
  const std::vector<ClipPtr>& children() const { return children_; }
  std::string path() const;  // dotted path from the root, for messages

  // Code-added children go on top of what the clip holds.
  void addChild(ClipPtr child);
  void removeChild(Clip* child);  // detaches; the child stays usable
  // Detaches the child and discards it: its delays, tweens and handlers die.
  void discardChild(Clip* child);
  bool contains(const Clip* descendant) const;

  // Child by name; a miss is recorded (see Stage::missingNames) and answered
  // with an inert stand-in so that a faulty scene never crashes the game.
  Clip& at(const std::string& name);
  // Dotted path of child names; misses recorded as with at().
  Clip& at_path(const std::string& dotted);
  // Lookup without recording a miss.
  Clip* find(const std::string& name) const;
  Clip* findPath(const std::string& dotted) const;
  // Objects reached by name that are not children (the shell's bgClip).
  virtual Clip* memberClip(const std::string&) { return nullptr; }
  bool isStandIn() const { return standIn_; }

  // ---- frames
  int totalFrames() const { return design_ ? design_->frames : 1; }
  int currentFrame() const { return frame_; }
  std::string currentLabel() const;  // the label of the current frame, or ""
  std::optional<int> frameOf(const std::string& label) const;
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void play();
  void stop();
  bool playing() const { return playing_; }
  void nextFrame();  // one step of play: wraps to frame 1 after the last
  void setFrameScript(int frame, std::function<void()> fn);
  void setFrameScript(const std::string& label, std::function<void()> fn);

  // ---- display properties
  // Every setter of something drawn (or of the cursor's shape) tells the
  // stage that the picture may have changed; setting the value it already
  // has tells nothing, so a set-up that runs again draws nothing new.
  bool visible() const { return visible_; }
  void setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    changed(true);
  }
  double alpha() const { return alpha_; }
  void setAlpha(double a) { put(alpha_, a); }
  double x() const { return x_; }
  double y() const { return y_; }
  void setX(double v) { put(x_, v); }
  void setY(double v) { put(y_, v); }
  void setPos(double x, double y) { put(x_, x), put(y_, y); }
  double scaleX() const { return sx_; }
  double scaleY() const { return sy_; }
  void setScaleX(double v) { put(sx_, v); }
  void setScaleY(double v) { put(sy_, v); }
  double rotation() const { return rot_; }  // degrees, within -180..180
  void setRotation(double deg);
  bool mouseEnabled() const { return mouse_; }
  void setMouseEnabled(bool v) { put(mouse_, v); }
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { put(mouseChildren_, v); }
  bool handCursor() const { return hand_; }
  void setHandCursor(bool v) { put(hand_, v); }
  const std::optional<Glow>& glow() const { return glow_; }
  void setGlow(const Glow& g) { put(glow_, std::optional<Glow>(g)); }
  void clearGlow() { put(glow_, std::optional<Glow>()); }

  // The look shown now: the design's look at the current frame with this
  // instance's changes on top.
  Look look() const;
  void setCaption(std::string caption) {
    put(lookPatch_.caption, std::optional<std::string>(std::move(caption)));
  }
  const LookPatch& lookPatch() const { return lookPatch_; }
  // For changing the look in place: counts as a change.
  LookPatch& lookPatch() {
    changed();
    return lookPatch_;
  }

  // ---- text fields and check boxes
  const TextStyle& textStyle() const { return text_; }
  // For changing the style in place: counts as a change.
  TextStyle& textStyle() {
    changed();
    return text_;
  }
  const std::string& text() const { return text_.text; }
  void setText(std::string t) { put(text_.text, std::move(t)); }
  const std::string& checkLabel() const { return checkLabel_; }
  void setCheckLabel(std::string l) { put(checkLabel_, std::move(l)); }
  bool selected() const { return selected_; }
  void setSelected(bool s) { put(selected_, s); }

  // ---- geometry
  Matrix localMatrix() const;
  Matrix globalMatrix() const;  // to screen space
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;
  std::optional<Rect> ownRect() const;  // own shape, local space
  // Axis-aligned box of the shown shape and shown descendants, in the space
  // of `space` (nullptr: the screen).
  std::optional<Rect> bounds(const Clip* space = nullptr) const;
  bool hitTestObject(const Clip& other) const;
  bool hitTestPoint(double screenX, double screenY) const;  // box test
  bool shapeContains(Point screen) const;                   // own shape only

  // ---- pointer handlers, identified by owner and name: wiring the same
  // pair twice adds nothing.
  void on(Ev ev, const void* owner, const std::string& key, HandlerFn fn);
  void off(Ev ev, const void* owner, const std::string& key);
  void offAll(Ev ev);
  bool has(Ev ev, const void* owner, const std::string& key) const;
  size_t handlerCount(Ev ev) const;
  bool hasHandlers(Ev ev) const { return handlerCount(ev) > 0; }
  // Runs this clip's handlers for the event (as they stood when it began).
  void dispatch(PointerEvent& e);

  // ---- delays owned by this clip (they die with it)
  int after(int ms, std::function<void()> fn);
  int every(int ms, std::function<void()> fn);

  // ---- named values (flags, counters) that scripts and props reach by name
  Value get(const std::string& name) const;
  void set(const std::string& name, Value v) { vars_[name] = std::move(v); }
  bool flag(const std::string& name) const { return get(name).asBool(); }
  void setFlag(const std::string& name, bool v = true) { vars_[name] = v; }
  bool hasVar(const std::string& name) const { return vars_.count(name) > 0; }
  const std::map<std::string, Value>& vars() const { return vars_; }
  // A member read by name: named values first, then what a class exposes.
  virtual std::optional<Value> member(const std::string& name) const;

 private:
  friend class Stage;
  struct Handler {
    const void* owner;
    std::string key;
    std::shared_ptr<HandlerFn> fn;
  };
  void enterFrame(int frame, bool fromPlay);
  void runFrameScript(int frame);
  void syncSpans(int frame);
  void markDead();
  void applySpec(const ChildSpec& entry);
  // Tells the stage the picture may have changed.
  void changed(bool ofVisibility = false);
  template <class T, class U>
  void put(T& field, U&& v) {
    if (field == v) return;
    field = std::forward<U>(v);
    changed();
  }

  Stage* stage_ = nullptr;
  const Design* design_ = nullptr;
  Kind kind_;
  std::string name_;
  Clip* parent_ = nullptr;
  std::vector<ClipPtr> children_;
  // Children made from the design, by entry index (null while outside their span).
  std::vector<ClipPtr> specChildren_;
  int frame_ = 0;
  bool playing_ = false;
  bool alive_ = true;
  bool standIn_ = false;
  std::map<int, std::vector<std::function<void()>>> scripts_;

  bool visible_ = true;
  double alpha_ = 1, x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, rot_ = 0;
  bool mouse_ = true, mouseChildren_ = true, hand_ = false;
  std::optional<Glow> glow_;
  LookPatch lookPatch_;
  TextStyle text_;
  std::string checkLabel_;
  bool selected_ = false;

  std::map<Ev, std::vector<Handler>> handlers_;
  std::map<std::string, Value> vars_;
  static const std::string empty_;
};

// Ease: progress 0..1 to eased 0..1.
enum class Easing { QuadOut, Linear, QuadIn, QuadInOut, CubicOut, BackOut, ElasticOut, BounceOut };
double ease(Easing e, double t);

}  // namespace stage
