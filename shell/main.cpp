// The shell's construction, the room contract, level timers and scores, and
// the progress store.
#include "shell/main.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/services.h"
#include "shell/lang.h"
#include "shell/remote_room.h"
#include "shell/settings.h"

namespace shell {

VM_DESIGN(Main, "Main");

namespace {

Main::RemoteRoomEntry gRemoteRoomEntry = nullptr;

bool validLevel(int n) { return n >= 1 && n <= kLevels; }

std::string scoreKey(int n) { return "gameScore" + std::to_string(n); }
std::string timeKey(int n) { return "timeCount" + std::to_string(n); }

// The highest score there is: one second's play.
constexpr long long kMaxScore = 5000000;

// A stored whole number within [lo, hi]. Anything else (text, a flag, a
// fraction, a number out of range) counts as absent, so a damaged store
// cannot break the start or the save.
std::optional<int> storedInt(const platform::Store& store, const std::string& key, long long lo,
                             long long hi) {
  auto v = store.get(key);
  if (!v) return std::nullopt;
  if (!v->isNumber()) {
    std::fprintf(stderr, "vaultmere: the store's %s is not a number; ignoring it\n", key.c_str());
    return std::nullopt;
  }
  double d = v->asNumber();
  if (!std::isfinite(d) || d != std::floor(d) || d < double(lo) || d > double(hi)) {
    std::fprintf(stderr, "vaultmere: the store's %s (%s) is out of range; ignoring it\n",
                 key.c_str(), stage::formatNumber(d).c_str());
    return std::nullopt;
  }
  return static_cast<int>(d);
}

std::optional<int> storedScore(const platform::Store& s, int n) {
  return storedInt(s, scoreKey(n), 0, kMaxScore);
}
std::optional<int> storedTime(const platform::Store& s, int n) {
  return storedInt(s, timeKey(n), 0, std::numeric_limits<int>::max());
}

}  // namespace

Main::Main() = default;

void Main::init() {
  auto& sv = stage().services();
  // 1. The screens' set-ups.
  bindScreens();
  // 2. Ad settings.
  if (sv.ads) sv.ads->configure(settings::kAdAppId);
  // 3. Display: awake, full screen (scaling is the window's).
  if (sv.device) {
    sv.device->keepAwake(true);
    sv.device->fullScreen(true);
  }
  // 4. The back key, on every screen.
  stage().on(stage::StageEv::Back, this, "handleKeys", [this] { handleKeys(); });
  // 5. The banner, for the whole run.
  if (sv.ads) {
    sv.ads->load(platform::AdKind::Banner, settings::kBannerUnit);
    sv.ads->show(platform::AdKind::Banner);
  }
  // 6. The options panel's cover.
  at("stopPanel").setVisible(false);
  // 7. The store is open. 9. The language tables, in index order.
  for (int i = 1; i <= kLanguages; ++i) byteAarray_[size_t(i)] = lang::tableBytes(i);
  // 10. What the store holds.
  readStore();
}

Main& Main::of(stage::Stage& st) { return *st.rootAs<Main>(); }
Main& Main::of(const stage::Clip& c) { return of(c.stage()); }
Main* Main::find(stage::Stage& st) { return st.rootAs<Main>(); }

void Main::setRemoteRoomEntry(RemoteRoomEntry entry) { gRemoteRoomEntry = entry; }
Main::RemoteRoomEntry Main::remoteRoomEntry() { return gRemoteRoomEntry; }

// ---- room contract

stage::Clip& Main::bgClip() {
  if (!bgClip_) bgClip_ = stage().makePlain(stage::Kind::Clip, "bgClip");
  return *bgClip_;
}

void Main::setBgClip(stage::ClipPtr room) { bgClip_ = std::move(room); }

stage::Clip& Main::ophide() { return at_path("ophide"); }
stage::Clip& Main::options() { return at_path("options"); }
stage::Clip& Main::cont_mc() { return at("cont_mc"); }
stage::Clip& Main::loader_mc() { return at("loader_mc"); }

int Main::tId(int n) const { return validLevel(n) ? tId_[n] : 0; }
void Main::setTId(int n, int id) {
  if (validLevel(n)) tId_[n] = id;
}

void Main::startLevelTimer(int n, stage::Clip& owner) {
  // A discarded room starts nothing and stops nothing; a scored level counts
  // no more time.
  if (!validLevel(n) || !owner.alive() || owner.isStandIn() || scored_[n]) return;
  // Nothing counts under the open options panel (a room made, or room 13's
  // module arriving, while it is open): its close starts the timer.
  if (panelOpen_) {
    if (n == lev_) waitingOwner_ = owner.weak_from_this();
    return;
  }
  stage().clearTimer(tId_[n]);
  tId_[n] = owner.every(1000, [this, n] { timerFunc(n); });
  runningLevelTimers();  // forgets the stopped ones
  levelTimers_.emplace_back(n, tId_[n]);
}

std::vector<int> Main::runningLevelTimers() const {
  std::vector<int> levels;
  std::erase_if(levelTimers_, [this](const auto& t) { return !stage().timerActive(t.second); });
  for (auto& t : levelTimers_) levels.push_back(t.first);
  return levels;
}

bool Main::scored(int n) const { return validLevel(n) && scored_[n]; }

void Main::restartLevelTimer(int n) {
  if (!validLevel(n)) return;
  // The room that asked while the panel was open owns its interval; else the
  // game screen does.
  stage::ClipPtr owner = waitingOwner_.lock();
  waitingOwner_.reset();
  startLevelTimer(n, owner && owner->alive() ? *owner : cont_mc());
}

void Main::stopLevelTimer(int n) {
  if (validLevel(n)) stage().clearTimer(tId_[n]);
}

void Main::timerFunc(int n) {
  if (validLevel(n) && timeCount_[n] < std::numeric_limits<int>::max()) ++timeCount_[n];
}

int Main::scoreOf(long long t) {
  if (t <= 0) return 0;
  return static_cast<int>(kMaxScore / t);
}

void Main::scoreFunc(int n) {
  if (!validLevel(n)) return;
  stopLevelTimer(n);
  scored_[n] = true;
  gameScore_[n] = scoreOf(timeCount_[n]);
}

std::string Main::totalTimeText(long long seconds) {
  if (seconds < 0) seconds = 0;
  auto two = [](long long v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
  };
  return two(seconds / 60) + ":" + two(seconds % 60);
}

void Main::showScreen(const std::string& label) {
  // Leaving the game screen drops a room-13 download at once.
  if (currentLabel() == "addlevel" && label != "addlevel") RemoteRoom::cancel(*this);
  gotoAndStop(label);
}

int Main::timeCount(int n) const { return validLevel(n) ? timeCount_[n] : 0; }
int Main::gameScore(int n) const { return validLevel(n) ? gameScore_[n] : 0; }
void Main::setTimeCount(int n, int v) {
  if (validLevel(n)) timeCount_[n] = v;
}
void Main::setGameScore(int n, int v) {
  if (validLevel(n)) gameScore_[n] = v;
}

void Main::useRoomDesign(int level, const std::string& design) {
  if (validLevel(level)) roomDesigns_[level] = design;
}

// ---- progress store

void Main::readStore() {
  auto* store = stage().services().store;
  if (!store) return;
  if (auto v = storedInt(*store, "strloc", 1, kLanguages)) strloc_ = *v;
  if (auto v = store->get("loc1")) {
    if (v->isString())
      loc1_ = v->asString();
    else
      std::fprintf(stderr, "vaultmere: the store's loc1 is not a text; ignoring it\n");
  }
  if (auto v = storedInt(*store, "loc2", 1, kLanguages)) loc2_ = *v;
  for (int n = 1; n <= kLevels; ++n)
    if (auto v = storedScore(*store, n)) gameScore_[n] = *v;
  for (int n = 1; n <= kLevels; ++n)
    if (auto v = storedTime(*store, n)) timeCount_[n] = *v;
}

void Main::incFunc() {
  auto* store = stage().services().store;
  if (!store) return;
  // The first value ever stored for a level stays: a later save puts it back
  // into the member.
  for (int n = 1; n <= kLevels; ++n) {
    if (gameScore_[n] <= 0) continue;
    if (auto v = storedScore(*store, n)) gameScore_[n] = *v;
    store->set(scoreKey(n), gameScore_[n]);
  }
  for (int n = 1; n <= kLevels; ++n) {
    if (timeCount_[n] <= 0) continue;
    if (auto v = storedTime(*store, n)) timeCount_[n] = *v;
    store->set(timeKey(n), timeCount_[n]);
  }
  store->flush();
}

void Main::final_refresh() {
  auto* store = stage().services().store;
  if (!store) return;
  for (int n = 1; n <= kLevels; ++n)
    if (auto v = storedScore(*store, n)) gameScore_[n] = *v;
  for (int n = 1; n <= kLevels; ++n)
    if (auto v = storedTime(*store, n)) timeCount_[n] = *v;
}

void Main::loadcook() {
  auto* store = stage().services().store;
  if (!store) return;
  store->set("strloc", strloc_);
  if (loc1_) store->set("loc1", *loc1_);
  if (loc2_) store->set("loc2", *loc2_);
  store->flush();
}

bool Main::allBuiltInScored() const {
  auto* store = const_cast<Main*>(this)->stage().services().store;
  if (!store) return false;
  for (int n = 1; n <= kBuiltInLevels; ++n) {
    auto v = storedScore(*store, n);
    if (!v || *v <= 0) return false;
  }
  return true;
}

// ---- members by name

std::optional<stage::Value> Main::member(const std::string& name) const {
  if (auto v = Clip::member(name)) return v;
  if (name == "lev") return stage::Value(lev_);
  if (name == "cc") return stage::Value(cc_);
  if (name == "aa") return stage::Value(aa_);
  if (name == "strloc") return stage::Value(strloc_);
  if (name == "loc1") return loc1_ ? stage::Value(*loc1_) : stage::Value();
  if (name == "loc2") return loc2_ ? stage::Value(*loc2_) : stage::Value();
  if (name == "pauseSoundVar") return stage::Value(pauseSoundVar_);
  if (name == "soundVar") return stage::Value(soundVar_);
  if (name == "panelOpen") return stage::Value(panelOpen_);
  if (name == "overallScore") return stage::Value(overallScore_);
  if (name == "overallTime") return stage::Value(overallTime_);
  if (name == "commanString1")
    return commanString1_ ? stage::Value(*commanString1_) : stage::Value();
  if (name == "commanString2") return stage::Value(commanString2_);
  if (name == "mint") return stage::Value(mint_);
  if (name == "sec") return stage::Value(sec_);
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
  // The ad layer drawn over the game, for scripts that close an ad.
  if (name == "adLayer") return &stage().overlay();
  return nullptr;
}

}  // namespace shell
