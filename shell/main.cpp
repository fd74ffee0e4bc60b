#include "shell/main.h"

#include <cmath>
#include <limits>

#include "platform/services.h"

namespace shell {

VM_DESIGN(Main, "Main");

Main::Main() = default;

void Main::init() {}

Main& Main::of(stage::Stage& st) { return *st.rootAs<Main>(); }
Main& Main::of(const stage::Clip& c) { return of(c.stage()); }

static bool validLevel(int n) { return n >= 1 && n <= kLevels; }

stage::Clip& Main::bgClip() {
  if (!bgClip_) bgClip_ = stage().makePlain(stage::Kind::Clip, "bgClip");
  return *bgClip_;
}

void Main::setBgClip(stage::ClipPtr room) { bgClip_ = std::move(room); }

stage::Clip& Main::ophide() { return at_path("ophide"); }
stage::Clip& Main::options() { return at_path("options"); }

int Main::tId(int n) const { return validLevel(n) ? tId_[n] : 0; }
void Main::setTId(int n, int id) {
  if (validLevel(n)) tId_[n] = id;
}

void Main::startLevelTimer(int n, stage::Clip& owner) {
  if (!validLevel(n)) return;
  stage().clearTimer(tId_[n]);
  tId_[n] = owner.every(1000, [this, n] { timerFunc(n); });
}

void Main::stopLevelTimer(int n) {
  if (validLevel(n)) stage().clearTimer(tId_[n]);
}

void Main::timerFunc(int n) {
  if (validLevel(n)) ++timeCount_[n];
}

int Main::scoreOf(long long t) {
  if (t <= 0) return 0;
  double q = 5000000.0 / double(t);
  return static_cast<int>(std::floor(q));
}

void Main::scoreFunc(int n) {
  if (!validLevel(n)) return;
  stopLevelTimer(n);
  gameScore_[n] = scoreOf(timeCount_[n]);
}

void Main::incFunc() {
  auto* store = stage().services().store;
  if (!store) return;
  for (int pass = 0; pass < 2; ++pass) {
    for (int n = 1; n <= kLevels; ++n) {
      int& m = pass == 0 ? gameScore_[n] : timeCount_[n];
      std::string key = (pass == 0 ? "gameScore" : "timeCount") + std::to_string(n);
      if (m <= 0) continue;
      if (auto v = store->get(key); v && v->isNumber() && v->asNumber() >= 0)
        m = static_cast<int>(v->asNumber());
      store->set(key, m);
    }
  }
  store->flush();
}

void Main::interAdFun() {
  auto* ads = stage().services().ads;
  if (!ads) return;
  if (ads->ready(platform::AdKind::Interstitial))
    ads->show(platform::AdKind::Interstitial);
  else
    ads->load(platform::AdKind::Interstitial, "interstitial");
}

void Main::showScreen(const std::string& label) { gotoAndStop(label); }

int Main::timeCount(int n) const { return validLevel(n) ? timeCount_[n] : 0; }
int Main::gameScore(int n) const { return validLevel(n) ? gameScore_[n] : 0; }
void Main::setTimeCount(int n, int v) {
  if (validLevel(n)) timeCount_[n] = v;
}
void Main::setGameScore(int n, int v) {
  if (validLevel(n)) gameScore_[n] = v;
}

std::optional<stage::Value> Main::member(const std::string& name) const {
  if (auto v = Clip::member(name)) return v;
  if (name == "lev") return stage::Value(lev_);
  auto num = stage::trailingNumber(name);
  if (num && validLevel(*num)) {
    std::string base = name.substr(0, name.size() - std::to_string(*num).size());
    if (base == "tId") return stage::Value(tId_[*num]);
    if (base == "timeCount") return stage::Value(timeCount_[*num]);
    if (base == "gameScore") return stage::Value(gameScore_[*num]);
  }
  return std::nullopt;
}

stage::Clip* Main::memberClip(const std::string& name) {
  if (name == "bgClip") return &bgClip();
  return nullptr;
}

}  // namespace shell
