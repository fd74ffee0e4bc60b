// The more-games panel: a strip of the maker's other games that two pulsing
// arrows step up and down; an entry opens that game's store page.
#include <string>

#include "platform/services.h"
#include "shell/main.h"
#include "shell/settings.h"
#include "stage/stage.h"

namespace shell {

namespace {

using stage::Ev;
using stage::PointerEvent;
using stage::Prop;

constexpr double kStep = 162;
constexpr double kClosedY = 1500;

class MoreGamesPanel : public stage::Clip {
 public:
  void init() override {
    setFrameScript(1, [this] { start(); });
  }

  std::optional<stage::Value> member(const std::string& name) const override {
    if (name == "movePanVar") return stage::Value(movePanVar_);
    return Clip::member(name);
  }

 private:
  void start() {
    movePanVar_ = false;
    linkArray_.assign(1, "");
    for (int n = 1; n <= settings::kOtherGames; ++n)
      linkArray_.push_back(settings::otherGameAddress(n));
    Clip& up = at("up_mc");
    Clip& down = at("down_mc");
    up.on(Ev::Press, this, "up", [this](PointerEvent&) { upPress(); });
    down.on(Ev::Press, this, "down", [this](PointerEvent&) { downPress(); });
    for (Clip* arrow : {&up, &down}) {
      stage::TweenSpec pulse;
      pulse.to = {{Prop::ScaleX, 1.2}, {Prop::ScaleY, 1.2}};
      pulse.ms = 500;
      pulse.yoyo = true;
      pulse.pauseMs = 200;
      stage().tween(*arrow, pulse);
    }
    down.setVisible(false);
    Clip& strip = at("clip_mc");
    for (int n = 1; n <= settings::kOtherGames; ++n) {
      Clip& entry = strip.at("link" + std::to_string(n));
      entry.setCaption(settings::kOtherGamesList[size_t(n - 1)].title);
      entry.on(Ev::Press, this, "link", [this](PointerEvent& e) { linkPress(*e.currentTarget); });
    }
    at("close_mc").on(Ev::Press, this, "close", [this](PointerEvent&) { closePress(); });
  }

  void move(double by) {
    Clip& strip = at("clip_mc");
    movePanVar_ = true;
    stage::TweenSpec t;
    t.to = {{Prop::Y, strip.y() + by}};
    t.ms = 500;
    t.onComplete = [this] { movePanVar_ = false; };
    stage().tween(strip, t);
  }

  // Towards the later entries.
  void upPress() {
    double y = at("clip_mc").y();  // before this press's move
    if (y > -1000 && !movePanVar_) {
      at("down_mc").setVisible(true);
      move(-kStep);
    }
    if (y < -900) {
      at("down_mc").setVisible(true);
      at("up_mc").setVisible(false);
    }
  }

  // Back towards the first entries.
  void downPress() {
    double y = at("clip_mc").y();
    if (y < 1030 && !movePanVar_) {
      at("up_mc").setVisible(true);
      move(kStep);
    }
    if (y > 1000) {
      at("down_mc").setVisible(false);
      at("up_mc").setVisible(true);
    }
  }

  void linkPress(const Clip& entry) {
    // The entry's number: its last character for "link1".."link9", its last
    // two otherwise.
    const std::string& name = entry.name();
    if (name.size() < 5) return;
    std::string digits = name.size() == 5 ? name.substr(4) : name.substr(name.size() - 2);
    auto n = stage::trailingNumber("link" + digits);
    if (!n || *n < 1 || *n >= int(linkArray_.size())) return;
    if (auto* b = stage().services().browser) b->open(linkArray_[size_t(*n)]);
  }

  void closePress() {
    stage::TweenSpec t;
    t.to = {{Prop::Y, kClosedY}};
    t.ms = 700;
    // Off the screen it is put out of sight too: the strip reaches far
    // beyond the panel.
    t.onComplete = [this] { setVisible(false); };
    stage().tween(*this, t);
  }

  bool movePanVar_ = false;
  std::vector<std::string> linkArray_;
};

}  // namespace

VM_DESIGN(MoreGamesPanel, "hhyhhhncopy_3322");

}  // namespace shell
