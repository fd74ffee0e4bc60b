// Ads offered through the ads service and links opened in the browser.
#include "platform/services.h"
#include "shell/labels.h"
#include "shell/main.h"
#include "shell/settings.h"

namespace shell {

using stage::Ev;
using stage::PointerEvent;

namespace {

// An offer never waits: it shows what is ready or asks for a load.
void offer(platform::Ads* ads, platform::AdKind kind, const char* unit) {
  if (!ads) return;
  if (ads->ready(kind))
    ads->show(kind);
  else
    ads->load(kind, unit);
}

void open(stage::Stage& st, const std::string& url) {
  if (auto* b = st.services().browser; b && !url.empty()) b->open(url);
}

// Where the more-games panel stands open, and where it rests closed.
constexpr double kGamesPanelOpenY = 360;

}  // namespace

void Main::interAdFun() {
  offer(stage().services().ads, platform::AdKind::Interstitial, settings::kInterstitialUnit);
}

void Main::videoAdFun() {
  offer(stage().services().ads, platform::AdKind::Rewarded, settings::kRewardedUnit);
}

void Main::rateFun() { open(stage(), settings::kGameStorePage); }
void Main::decorefun() { open(stage(), settings::kMakerStorePage); }
void Main::tryFun() { open(stage(), settings::kMakerStorePage); }

void Main::walkFun() {
  if (lev_ >= 1 && lev_ <= kLevels) open(stage(), settings::kWalkthrough[size_t(lev_)]);
}

void Main::wireRate() {
  at("Rate_mc").on(Ev::Click, this, "ratefun2", [this](PointerEvent&) { ratefun2(); });
}

void Main::wireMore() {
  at("more_btn").on(Ev::Click, this, "decorefun", [this](PointerEvent&) { decorefun(); });
  at("gamesbtn_mc").on(Ev::Press, this, "showGamesPanel", [this](PointerEvent&) {
    showGamesPanel();
  });
}

void Main::showGamesPanel() {
  Clip& panel = at("gamesPanel_mc");
  // The panel lives as long as the game: its captions follow the language
  // chosen since it was last shown.
  refreshLabels(panel);
  panel.setVisible(true);
  stage::TweenSpec t;
  t.to = {{stage::Prop::Y, kGamesPanelOpenY}};
  t.ms = 700;
  stage().tween(panel, t);
}

}  // namespace shell
