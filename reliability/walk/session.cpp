// One run of the random walk: the game, the events and the checks.
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <unordered_set>

#include "app/game.h"
#include "engine/room.h"
#include "platform/fakes.h"
#include "reliability/walk/walk.h"
#include "rooms/engines/block_engine.h"
#include "rooms/engines/flag_engine.h"
#include "rooms/engines/room1_engine.h"
#include "rooms/engines/room3_engine.h"
#include "runner/runner.h"
#include "shell/main.h"
#include "shell/remote_room.h"
#include "stage/stage.h"
#include "tests/shell_support.h"
#include "tests/test_game.h"

namespace walk {

using stage::Clip;
using stage::Value;

namespace {

constexpr double kW = stage::kScreenW, kH = stage::kScreenH;
// The highest score there is (one second's play).
constexpr double kMaxScore = 5000000;

// The table is indexed by the enum value, so its order must follow Event::Kind with "restart"
// last. parse(Event) searches the same table, so a new kind needs its name here or both directions
// go wrong.
const char* kindName(Event::Kind k) {
  static const char* names[] = {"tap",  "down",       "up",       "drag", "move",
                                "back", "deactivate", "activate", "wait", "restart"};
  return names[k];
}

// Rounds to one decimal before printing, so 123.456 becomes 123.5. An event read back from its
// text can land up to 0.05 away from the point that was first played.
std::string num(double d) { return stage::formatNumber(std::round(d * 10) / 10); }

const std::vector<uint8_t>& moduleBytes() {
  static const std::vector<uint8_t> bytes = [] {
    std::string s = testing_game::readFile(VM_LEVEL13_MODULE);
    return std::vector<uint8_t>(s.begin(), s.end());
  }();
  return bytes;
}

// The playthrough's commands without its checks: the walk starts from where
// the script has brought the game, whatever its expectations say.
std::vector<std::string> playthrough(int room) {
  // Filled on first use per room, so the script is read and parsed once however many sessions
  // start from it. Callers get a copy and may change it.
  static std::map<int, std::vector<std::string>> cache;
  auto it = cache.find(room);
  if (it != cache.end()) return it->second;
  std::istringstream in(testing_game::readFile(std::string(VM_SOURCE_DIR) + "/tests/scripts/room" +
                                               std::to_string(room) + "_playthrough.vms"));
  std::vector<runner::Line> lines;
  std::string error;
  runner::parseScript(in, lines, error);
  std::vector<std::string> out;
  for (auto& l : lines) {
    const std::string& first = l.words[0];
    if (first != "expect" && first != "dump" && first != "screenshot") out.push_back(l.text);
  }
  return cache[room] = out;
}

// Strips as many characters as the number has when printed: "gameScore12" gives 12 and loses two
// characters, leaving "gameScore". A name without a trailing number, or with one outside 1 to
// kRooms, is not progress.
bool isProgressKey(const std::string& k) {
  auto n = stage::trailingNumber(k);
  if (!n || *n < 1 || *n > kRooms) return false;
  std::string base = k.substr(0, k.size() - std::to_string(*n).size());
  return base == "gameScore" || base == "timeCount";
}

// Both ends are included. Strings, fractions such as 3.5, NaN and infinities all fail.
bool wholeIn(const Value& v, double lo, double hi) {
  if (!v.isNumber()) return false;
  double d = v.asNumber();
  return std::isfinite(d) && d == std::floor(d) && d >= lo && d <= hi;
}

// A frame label wins over the frame number. The checks compare the result with "addlevel", the
// label of the game screen, so the fixed names below serve for unlabelled frames and for messages.
std::string screenOf(const Clip& main) {
  std::string l = main.currentLabel();
  if (!l.empty()) return l;
  switch (main.currentFrame()) {
    case shell::kLoadingFrame:
      return "loading";
    case shell::kPassFrame:
      return "pass";
    case shell::kTotalsFrame:
      return "totals";
  }
  return "frame " + std::to_string(main.currentFrame());
}

// Shown: every clip up to the stage's root visible and opaque enough to see,
// and some of it on the screen.
bool shownOnScreen(const Clip& c, const stage::Stage& st) {
  const Clip* top = &c;
  double alpha = 1;
  for (const Clip* p = &c; p; p = p->parent()) {
    if (!p->visible()) return false;
    // Alpha multiplies down the chain: a clip at 0.1 inside a parent at 0.05 comes to 0.005 and
    // counts as unseen, though neither is fully transparent.
    alpha *= p->alpha();
    top = p;
  }
  // A chain that ends anywhere but at the root, as for a detached clip or one in the overlay, is
  // not shown.
  if (top != st.root() || alpha < 0.01) return false;
  auto b = c.bounds();
  return b && b->w > 0 && b->h > 0 && b->right() > 0 && b->x < kW && b->bottom() > 0 && b->y < kH;
}

// Reached from the stage's root and not discarded.
bool inTree(const Clip& c, const stage::Stage& st) {
  const Clip* top = &c;
  for (const Clip* p = &c; p; p = p->parent()) {
    if (!p->alive()) return false;
    top = p;
  }
  return top == st.root();
}

// A room's bar and the items it knows, whichever engine the room runs.
struct Bar {
  // Borrowed from the room, so it is good only as long as the room lives. Null means that no known
  // engine matched, and checkInventory then passes without looking.
  engine::Inventory* inv = nullptr;
  std::vector<int> items;
};

std::vector<int> upTo(int n) {
  std::vector<int> v;
  for (int k = 1; k <= n; ++k) v.push_back(k);
  return v;
}

// Tries the engines one after another. Room1Engine lists its item numbers itself, while the others
// give a count that upTo turns into 1..n. A new engine type needs a branch here, or its inventory
// goes unchecked.
Bar barOf(Clip& room) {
  if (auto* r = dynamic_cast<engine::Room*>(&room))
    return {&r->inventory(), upTo(r->values().items)};
  if (auto* r = dynamic_cast<rooms::Room1Engine*>(&room))
    return {&r->inventory(), r->values().items};
  if (auto* r = dynamic_cast<rooms::block::BlockRoom*>(&room))
    return {&r->inventory(), upTo(r->values().items)};
  if (auto* r = dynamic_cast<rooms::Room3Engine*>(&room))
    return {&r->inventory(), upTo(r->values().items)};
  if (auto* r = dynamic_cast<rooms::flag::FlagRoom*>(&room))
    return {&r->inventory(), upTo(r->values().items)};
  return {};
}

// Compares owners, not addresses, so it still works after the room has been destroyed. The weak
// pointer keeps the control block, so a new room that reuses the old address is not mistaken for
// the old one.
bool sameObject(const std::weak_ptr<Clip>& a, const std::weak_ptr<Clip>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

// A hidden or discarded clip cuts off its whole subtree, since nothing below it can be pressed.
// The raw pointers in the result hold only until the tree changes.
void collect(Clip& c, bool hover, std::vector<Clip*>& out) {
  if (!c.visible() || !c.alive()) return;
  using stage::Ev;
  bool wanted =
      hover ? c.hasHandlers(Ev::Over) || c.hasHandlers(Ev::Out) || c.hasHandlers(Ev::Move)
            : c.hasHandlers(Ev::Press) || c.hasHandlers(Ev::Click) || c.hasHandlers(Ev::Release);
  if (wanted) out.push_back(&c);
  for (auto& ch : c.children()) collect(*ch, hover, out);
}

}  // namespace

// ---- text of starts and events

const std::vector<std::string>& checkNames() {
  // These names must equal the keys of the table in Session::check, which looks them up in the
  // skipped set. "exception" faults have no name here and cannot be skipped.
  static const std::vector<std::string> names = {"screen",    "timer", "score",
                                                 "inventory", "store", "tree"};
  return names;
}

// Writes the line that parse(Start) reads back, for example "start script 3 12 veteran" for level
// 3 after 12 commands.
std::string format(const Start& s) {
  std::string out = "start ";
  switch (s.mode) {
    case Start::Menu:
      out += "menu";
      break;
    case Start::Level:
      out += "level " + std::to_string(s.level);
      break;
    case Start::Script:
      out += "script " + std::to_string(s.level) + " " + std::to_string(s.lines);
      break;
  }
  if (s.veteran) out += " veteran";
  if (s.noServer) out += " no-server";
  return out;
}

// Kinds without arguments print as the bare name; a drag carries both ends and its step count, as
// in "drag 10 20 30 40 5".
std::string format(const Event& e) {
  std::string out = kindName(e.kind);
  switch (e.kind) {
    case Event::Tap:
    case Event::Down:
    case Event::Up:
    case Event::Move:
      return out + " " + num(e.x) + " " + num(e.y);
    case Event::Drag:
      return out + " " + num(e.x) + " " + num(e.y) + " " + num(e.x2) + " " + num(e.y2) + " " +
             std::to_string(e.n);
    case Event::Wait:
      return out + " " + std::to_string(e.n);
    default:
      return out;
  }
}

// Fills a local Start and assigns out only at the end, so a refused line leaves the caller's value
// untouched. The flags may come in either order; any other extra word refuses the line.
bool parse(const std::string& line, Start& out) {
  std::istringstream in(line);
  std::string w, mode;
  if (!(in >> w) || w != "start" || !(in >> mode)) return false;
  Start s;
  if (mode == "menu") {
    s.mode = Start::Menu;
  } else if (mode == "level") {
    s.mode = Start::Level;
    if (!(in >> s.level) || s.level < 1 || s.level > kRooms) return false;
  } else if (mode == "script") {
    s.mode = Start::Script;
    // Scripts are accepted only for the built-in levels, while "level" goes up to kRooms. A line
    // count beyond the script's length is allowed and plays all of it.
    if (!(in >> s.level >> s.lines) || s.level < 1 || s.level > shell::kBuiltInLevels ||
        s.lines < 0)
      return false;
  } else {
    return false;
  }
  while (in >> w) {
    if (w == "veteran")
      s.veteran = true;
    else if (w == "no-server")
      s.noServer = true;
    else
      return false;
  }
  out = s;
  return true;
}

bool parse(const std::string& line, Event& out) {
  std::istringstream in(line);
  std::string w;
  if (!(in >> w)) return false;
  Event e;
  int k = 0;
  // When no name matches, k ends one past Restart, which the next test refuses.
  for (; k <= Event::Restart; ++k)
    if (w == kindName(Event::Kind(k))) break;
  if (k > Event::Restart) return false;
  e.kind = Event::Kind(k);
  bool ok = true;
  switch (e.kind) {
    case Event::Tap:
    case Event::Down:
    case Event::Up:
    case Event::Move:
      ok = bool(in >> e.x >> e.y);
      break;
    case Event::Drag:
      // The step count divides the distance in perform and sets the number of moves, so it must be
      // at least 1; the upper limit bounds the work of one event.
      ok = bool(in >> e.x >> e.y >> e.x2 >> e.y2 >> e.n) && e.n >= 1 && e.n <= 100;
      break;
    case Event::Wait:
      ok = bool(in >> e.n) && e.n >= 0 && e.n <= 60000;
      break;
    default:
      break;
  }
  // Leftover text refuses the line, so "tap 1 2 3" or "back 5" is an error and not a shorter
  // event.
  std::string rest;
  if (!ok || (in >> rest)) return false;
  for (double d : {e.x, e.y, e.x2, e.y2})
    if (!std::isfinite(d) || std::fabs(d) > 100000) return false;
  out = e;
  return true;
}

// ---- the store a run keeps across restarts

class WalkStore : public platform::MemoryStore {
 public:
  // Seeds the flushed copy as well as the live data. Otherwise a restart before the first flush
  // would carry an empty store over and lose the earlier progress.
  explicit WalkStore(const std::map<std::string, Value>& persisted) {
    data_ = persisted;
    flushed = persisted;
  }
  void set(const std::string& key, const Value& v) override {
    MemoryStore::set(key, v);
    if (isProgressKey(key)) progressWritten_ = true;
  }
  // The base flush comes first because the callback reads the flushed map. The flag passed on says
  // whether a progress key was set since the previous flush, even if its value stayed the same.
  bool flush() override {
    bool ok = MemoryStore::flush();
    bool save = progressWritten_;
    progressWritten_ = false;
    if (onFlush) onFlush(save);
    return ok;
  }
  // The live data, including what has not been flushed yet; checkStore reads this, while onFlush
  // reads the flushed copy.
  const std::map<std::string, Value>& contents() const { return data_; }
  std::function<void(bool save)> onFlush;

 private:
  bool progressWritten_ = false;
};

// ---- the run

Session::Session(const Start& start, std::set<std::string> skipped)
    : start_(start), skipped_(std::move(skipped)) {
  if (start.veteran) {
    // Every built-in level completed once, in some minutes each.
    for (int n = 1; n <= shell::kBuiltInLevels; ++n) {
      // Level 1 gets a time of 77 and a score of int(5000000 / 77) = 64935; level 2 gets 94 and
      // 53191. Both stay within the ranges checkStore accepts.
      persisted_["timeCount" + std::to_string(n)] = 60 + 17 * n;
      persisted_["gameScore" + std::to_string(n)] = int(kMaxScore / (60 + 17 * n));
    }
    // Makes the seeded results the first stored ones, so a later flush that replaces any of them
    // with another value is a fault.
    firstStored_ = persisted_;
  }
  // persisted_ must be filled before this, because boot copies it into the new store.
  boot();
  switch (start.mode) {
    case Start::Menu:
      run(shell_test::kToMenu);
      break;
    case Start::Level:
      run(std::string(shell_test::kToMenu) + shell_test::enterLevel(start.level) + "wait 100\n");
      break;
    case Start::Script: {
      auto lines = playthrough(start.level);
      std::string s;
      // The count refers to the commands left after playthrough has dropped the checks, not to
      // lines of the script file.
      for (size_t i = 0; i < lines.size() && int(i) < start.lines; ++i) s += lines[i] + "\n";
      run(s);
      break;
    }
  }
  // A fault found here stays: check returns it first from then on, so later events cannot hide
  // that the start itself was bad.
  startFault_ = check();
}

// Defined here because WalkStore is complete only in this file, and destroying store_ needs the
// complete type.
Session::~Session() = default;

// The reference belongs to the current game and dies at a restart; fetch it again after perform.
stage::Stage& Session::stage() { return game_->stage(); }

void Session::boot() {
  store_ = std::make_unique<WalkStore>(persisted_);
  store_->onFlush = [this](bool save) { onFlush(save); };
  // Rooms belong to one game, so the list starts empty with a new one. firstStored_ is kept on
  // purpose: stored results must hold across restarts too.
  savedRooms_.clear();
  platform::Services sv;
  // The game gets a plain pointer to the store, so the store has to outlive it.
  sv.store = store_.get();
  app::GameOptions go;
  go.fakeAds = true;
  game_ = std::make_unique<testing_game::TestGame>(go, sv, false);
  app::Game& g = *game_->game;
  // Gives the fake network a 200 answer with the module for the address at index kRooms. It has to
  // be in place before start(). With no-server, nothing is registered for that address.
  if (!start_.noServer)
    g.fakeHttp->answers[shell::RemoteRoom::settings().URLArray[kRooms]] =
        platform::HttpResult{200, "", moduleBytes()};
  g.start();
}

void Session::run(const std::string& script) {
  try {
    game_->run(script);
  } catch (const std::exception& e) {
    // Recorded instead of rethrown, so the constructor finishes and its check() hands this fault
    // back.
    startFault_ = Fault{"exception", std::string("while the start was played: ") + e.what()};
  }
}

void Session::perform(const Event& e) {
  auto& st = stage();
  switch (e.kind) {
    case Event::Tap:
      st.pointerDown(e.x, e.y);
      // Flushed between press and release, so the two are handled as separate steps, as they are
      // in a drag.
      st.flush();
      st.pointerUp(e.x, e.y);
      break;
    case Event::Down:
      st.pointerDown(e.x, e.y);
      break;
    case Event::Up:
      st.pointerUp(e.x, e.y);
      break;
    case Event::Drag:
      st.pointerDown(e.x, e.y);
      st.flush();
      for (int i = 1; i <= e.n; ++i) {
        // Evenly spaced moves that end at the target: from x 0 to 100 in 4 steps they go to 25,
        // 50, 75 and 100.
        st.pointerMove(e.x + (e.x2 - e.x) * i / e.n, e.y + (e.y2 - e.y) * i / e.n);
        st.flush();
      }
      st.pointerUp(e.x2, e.y2);
      break;
    case Event::Move:
      st.pointerMove(e.x, e.y);
      break;
    case Event::Back:
      st.backKey();
      break;
    case Event::Deactivate:
      st.deactivate();
      break;
    case Event::Activate:
      st.activate();
      break;
    case Event::Wait:
      st.advance(e.n);
      break;
    case Event::Restart:
      break;
  }
  st.flush();
  // The program ends when the player confirms the exit, or when it is
  // restarted: what the last flush wrote is what the next start reads.
  if (e.kind == Event::Restart || game_->game->fakeDevice->exited) {
    // The order matters: take the flushed data while the store exists, then drop the game, then
    // the store it points to. Values set after the last flush are lost, as in a real exit. The
    // local st dangles from here on.
    persisted_ = store_->flushed;
    game_.reset();
    store_.reset();
    boot();
  }
}

// Runs before the event is performed, so an event is credited to the screen it met, not the one it
// led to. The range test keeps the level a usable index into rooms.
void Session::count() {
  ++counts_.events;
  auto* m = shell::Main::find(stage());
  if (!m) return;
  std::string s = screenOf(*m);
  ++counts_.screens[s];
  if (s == "addlevel" && m->lev() >= 1 && m->lev() <= kRooms) ++counts_.rooms[size_t(m->lev())];
}

std::optional<Fault> Session::apply(const Event& e) {
  count();
  try {
    perform(e);
  } catch (const std::exception& ex) {
    return Fault{"exception", std::string("an exception escaped: ") + ex.what()};
  } catch (...) {
    return Fault{"exception", "an exception escaped"};
  }
  // Asked for again through stage(), since a restart may have replaced the game during perform.
  // The names are cleared after being noted, so the next event reports only its own.
  for (auto& miss : stage().missingNames())
    counts_.missing.insert(miss.design + " asks for '" + miss.name + "' on frame " +
                           std::to_string(miss.frame));
  stage().clearMissingNames();
  return check();
}

std::optional<Fault> Session::check() {
  if (startFault_) return startFault_;
  using Check = std::optional<Fault> (Session::*)();
  static const std::pair<const char*, Check> checks[] = {
      {"screen", &Session::checkScreen}, {"timer", &Session::checkTimers},
      {"score", &Session::checkSaves},   {"inventory", &Session::checkInventory},
      {"store", &Session::checkStore},   {"tree", &Session::checkTree},
  };
  // The first fault ends the pass, so the order of the table decides which one is reported when
  // several hold. An exception inside a check becomes a fault as well.
  for (auto& [name, fn] : checks) {
    if (skipped_.count(name)) continue;
    try {
      if (auto f = (this->*fn)()) return f;
    } catch (const std::exception& ex) {
      return Fault{"exception", std::string("an exception escaped a check: ") + ex.what()};
    }
  }
  // Reached only when no check failed. A save fault therefore stays pending if an earlier check
  // reported something else first.
  saveFault_.reset();
  return std::nullopt;
}

// ---- the checks

std::optional<Fault> Session::checkScreen() {
  auto* m = shell::Main::find(stage());
  if (!m) return Fault{"screen", "the stage's root is not the shell"};
  int f = m->currentFrame();
  if (f < 1 || f > m->totalFrames())
    return Fault{"screen", "the shell stands on frame " + std::to_string(f)};
  std::string s = screenOf(*m);
  // The container of the played room. None or one child is accepted; two mean that an old room was
  // left behind when a new one was placed.
  Clip* cont = m->findPath("cont_mc");
  if (s == "addlevel") {
    if (cont && cont->children().size() > 1)
      return Fault{"screen",
                   "the game screen holds " + std::to_string(cont->children().size()) + " rooms"};
  } else if (Clip* room = &m->bgClip(); inTree(*room, stage())) {
    return Fault{"screen", "a room (" + room->designName() + ") is still placed on screen " + s};
  }
  return std::nullopt;
}

std::optional<Fault> Session::checkTimers() {
  auto* m = shell::Main::find(stage());
  if (!m) return std::nullopt;
  std::vector<int> running = m->runningLevelTimers();
  // No running timer is fine on any screen. The rules below apply to the single one allowed: panel
  // closed, level not yet scored, game screen showing, and the level being the current one.
  if (running.empty()) return std::nullopt;
  std::string levels;
  for (int l : running) levels += (levels.empty() ? "" : ", ") + std::to_string(l);
  if (running.size() > 1)
    return Fault{"timer", "level timers of levels " + levels + " run at once"};
  int l = running[0];
  std::string s = screenOf(*m);
  if (m->panelOpen())
    return Fault{"timer", "level " + levels + "'s timer runs under the options panel"};
  if (m->scored(l)) return Fault{"timer", "level " + levels + "'s timer runs after its score"};
  if (s != "addlevel") return Fault{"timer", "level " + levels + "'s timer runs on screen " + s};
  if (l != m->lev())
    return Fault{"timer", "level " + levels + "'s timer runs while level " +
                              std::to_string(m->lev()) + " is played"};
  return std::nullopt;
}

// Called from inside the store's flush, where no fault can be returned. It keeps the first one in
// saveFault_, and checkSaves reports it at the end of the event.
void Session::onFlush(bool save) {
  if (skipped_.count("score")) return;
  auto* m = shell::Main::find(stage());
  for (auto& [k, v] : store_->flushed) {
    if (!isProgressKey(k)) continue;
    // emplace leaves an existing entry alone, so the map holds the first value ever flushed for a
    // key. Writing the same value again passes; a different one is a fault, even after a restart.
    auto [it, fresh] = firstStored_.emplace(k, v);
    if (!fresh && !(it->second == v) && !saveFault_)
      saveFault_ = Fault{"score", "the store's " + k + " was " + it->second.str() +
                                      " and is now replaced by " + v.str()};
  }
  // Flushes that carry no progress, such as one after a language change, stop here; the rules
  // below concern only a saved completion.
  if (!save || !m) return;
  int lev = m->lev();
  if (!m->scored(lev) && !saveFault_)
    saveFault_ = Fault{
        "score", "progress was saved while level " + std::to_string(lev) + " was not completed"};
  // Held weakly, so that watching a room does not keep it alive and change what the game does.
  std::weak_ptr<Clip> room = m->bgClip().weak_from_this();
  for (auto& w : savedRooms_)
    if (sameObject(w, room) && !saveFault_)
      saveFault_ =
          Fault{"score", "level " + std::to_string(lev) + "'s room saved its completion twice"};
  savedRooms_.push_back(room);
}

std::optional<Fault> Session::checkSaves() { return saveFault_; }

std::optional<Fault> Session::checkInventory() {
  auto* m = shell::Main::find(stage());
  if (!m || screenOf(*m) != "addlevel") return std::nullopt;
  Clip& room = m->bgClip();
  if (!inTree(room, stage())) return std::nullopt;
  Bar b = barOf(room);
  if (!b.inv || !b.inv->attached()) return std::nullopt;
  engine::Inventory& inv = *b.inv;
  Clip& bar = inv.bar();
  const auto& names = inv.names();
  std::string where = "room " + std::to_string(m->lev()) + ": ";
  std::map<int, int> slotOf;
  std::set<int> known(b.items.begin(), b.items.end());
  for (int i = 1; i <= inv.slotCount(); ++i) {
    // A slot number with no clip on the bar is passed over, so a bar may have fewer slots than
    // slotCount says.
    if (!bar.find(names.slot + std::to_string(i))) continue;
    bool taken = inv.taken(i);
    int k = inv.itemIn(i);
    std::string slot = "slot " + std::to_string(i);
    // The taken flag and the item number must agree: both empty or both set. Past the next tests,
    // k is 0 only for a slot that is properly free.
    if (!taken && k != 0)
      return Fault{"inventory", where + slot + " is free but names item " + std::to_string(k)};
    if (taken && k == 0) return Fault{"inventory", where + slot + " is taken by no item"};
    if (k == 0) continue;
    if (!known.count(k))
      return Fault{"inventory", where + slot + " holds item " + std::to_string(k) +
                                    ", which the room does not have"};
    if (slotOf.count(k))
      return Fault{"inventory", where + "item " + std::to_string(k) + " is in slots " +
                                    std::to_string(slotOf[k]) + " and " + std::to_string(i)};
    slotOf[k] = i;
    // The link is kept from both sides, slot to item and icon to slot; a move that updates just
    // one of them is caught here.
    if (inv.slotOf(k) != i)
      return Fault{"inventory", where + slot + " holds item " + std::to_string(k) +
                                    " but its icon names slot " + std::to_string(inv.slotOf(k))};
  }
  // The reverse direction: an item in no slot must not show its icon. A missing, hidden or
  // off-screen icon is fine.
  for (int k : b.items) {
    if (inv.held(k)) continue;
    Clip* icon = bar.find(names.icon + std::to_string(k));
    if (icon && shownOnScreen(*icon, stage())) {
      // Has a value here, because shownOnScreen returns true only for a clip with bounds.
      auto r = icon->bounds();
      return Fault{"inventory", where + "item " + std::to_string(k) +
                                    " is not held but its icon is shown at (" + num(r->x) + ", " +
                                    num(r->y) + ")"};
    }
  }
  return std::nullopt;
}

std::optional<Fault> Session::checkStore() {
  // A key outside these groups is itself a fault, so a new stored setting has to be added here
  // with its range.
  for (auto& [k, v] : store_->contents()) {
    bool ok;
    if (k == "strloc" || k == "loc2")
      ok = wholeIn(v, 1, shell::kLanguages);
    else if (k == "loc1")
      ok = v.isString();
    else if (isProgressKey(k))
      ok =
          wholeIn(v, 1, k.rfind("gameScore", 0) == 0 ? kMaxScore : std::numeric_limits<int>::max());
    else
      return Fault{"store", "the store holds a key the game never writes: " + k};
    if (!ok) return Fault{"store", "the store's " + k + " is out of its range: " + v.str()};
  }
  auto* m = shell::Main::find(stage());
  if (!m) return std::nullopt;
  if (m->strloc() < 1 || m->strloc() > shell::kLanguages)
    return Fault{"store", "the language index is " + std::to_string(m->strloc())};
  if (m->lev() < 0 || m->lev() > kRooms)
    return Fault{"store", "the level is " + std::to_string(m->lev())};
  // In memory zero is allowed, unlike in the store: it is the value of a level without a result.
  for (int n = 1; n <= kRooms; ++n) {
    if (m->gameScore(n) < 0 || m->gameScore(n) > kMaxScore)
      return Fault{"store",
                   "level " + std::to_string(n) + "'s score is " + std::to_string(m->gameScore(n))};
    if (m->timeCount(n) < 0)
      return Fault{"store",
                   "level " + std::to_string(n) + "'s time is " + std::to_string(m->timeCount(n))};
  }
  return std::nullopt;
}

std::optional<Fault> Session::checkTree() {
  auto& st = stage();
  std::unordered_set<const Clip*> seen;
  std::optional<Fault> fault;
  std::function<void(const Clip&)> visit = [&](const Clip& c) {
    if (fault) return;
    // The set is shared by the root and the overlay, so a clip placed under both is found. It also
    // stops the recursion if the tree loops back on itself.
    if (!seen.insert(&c).second) {
      fault = Fault{"tree", c.path() + " stands twice in the display tree"};
      return;
    }
    if (!c.alive()) {
      fault = Fault{"tree", c.path() + " is discarded but still in the display tree"};
      return;
    }
    if (&c.stage() != &st) {
      fault = Fault{"tree", c.path() + " belongs to another stage"};
      return;
    }
    for (auto& ch : c.children()) {
      // Checked before descending, so the message names the holder and the wrong parent together.
      if (ch->parent() != &c) {
        fault = Fault{"tree", c.path() + " holds " + ch->name() + ", whose parent is " +
                                  (ch->parent() ? ch->parent()->path() : "none")};
        return;
      }
      visit(*ch);
    }
  };
  for (Clip* top : {st.root(), &st.overlay()}) {
    if (!top) continue;
    if (top->parent()) return Fault{"tree", top->path() + " is a top of the tree with a parent"};
    visit(*top);
  }
  return fault;
}

// ---- random events

bool Session::pressPoint(Rng& rng, bool hover, double& x, double& y) {
  auto& st = stage();
  std::vector<Clip*> found;
  collect(st.overlay(), hover, found);
  if (st.root()) collect(*st.root(), hover, found);
  // Up to six picks with three points each. On failure x and y are left as they were, and the
  // caller falls back to a random point.
  for (int tries = 0; tries < 6 && !found.empty(); ++tries) {
    Clip* c = found[size_t(rng.below(int(found.size())))];
    auto b = c->bounds();
    if (!b) continue;
    // Cuts the bounds to the screen: a clip from x -50 to 150 gives 0 to 150, and its first trial
    // point is at 75. A clip wholly outside is dropped by the test below.
    double l = std::max(0.0, b->x), t = std::max(0.0, b->y);
    double r = std::min(kW, b->right()), btm = std::min(kH, b->bottom());
    if (r <= l || btm <= t) continue;
    for (int a = 0; a < 3; ++a) {
      double px = a == 0 ? (l + r) / 2 : l + (r - l) * rng.uniform();
      double py = a == 0 ? (t + btm) / 2 : t + (btm - t) * rng.uniform();
      // The hit must be the clip or something inside it. If another clip covers the point, the
      // press would go elsewhere, so the next point is tried.
      Clip* hit = st.hitTest(px, py);
      if (hit && (hit == c || c->contains(hit))) {
        x = px;
        y = py;
        return true;
      }
    }
  }
  return false;
}

// Only chooses an event; apply plays it. The choice depends on the stage as well as on the
// generator, and adding or reordering a draw changes the rest of a walk from the same seed.
Event Session::next(Rng& rng) {
  Event e;
  auto randomPoint = [&](double& x, double& y) {
    x = kW * rng.uniform();
    y = kH * rng.uniform();
  };
  auto onControl = [&](double& x, double& y, bool hover = false) {
    if (!pressPoint(rng, hover, x, y)) randomPoint(x, y);
  };
  double r = rng.uniform();
  // The loading count answers nothing but time: most events there wait.
  auto* m = shell::Main::find(stage());
  // 0.9 falls in the wait branch below. The other 30% keep their own draw, so the loading screen
  // still meets the other kinds.
  if (m && m->currentFrame() == shell::kLoadingFrame && rng.chance(0.7)) r = 0.9;
  // The limits are cumulative, so a branch's share is the gap to the one before: 40% taps on
  // controls, 6% taps anywhere, about 31% waits and 0.3% restarts.
  if (r < 0.40) {
    e.kind = Event::Tap;
    onControl(e.x, e.y);
  } else if (r < 0.46) {
    e.kind = Event::Tap;
    randomPoint(e.x, e.y);
  } else if (r < 0.52) {
    e.kind = Event::Down;
    onControl(e.x, e.y);
  } else if (r < 0.57) {
    e.kind = Event::Up;
    // Half the releases happen where the pointer already is, which completes a press in place; the
    // others let go over some control.
    if (rng.chance(0.5)) {
      e.x = stage().pointer().x;
      e.y = stage().pointer().y;
    } else {
      onControl(e.x, e.y);
    }
  } else if (r < 0.61) {
    e.kind = Event::Drag;
    onControl(e.x, e.y);
    if (rng.chance(0.5)) {
      randomPoint(e.x2, e.y2);
    } else {
      // Up to 100 either way, then kept on the screen: from x 30 the end lies between 0 and 130.
      e.x2 = std::clamp(e.x + 200 * (rng.uniform() - 0.5), 0.0, kW);
      e.y2 = std::clamp(e.y + 200 * (rng.uniform() - 0.5), 0.0, kH);
    }
    e.n = 1 + rng.below(12);
  } else if (r < 0.64) {
    e.kind = Event::Move;
    onControl(e.x, e.y, true);
  } else if (r < 0.66) {
    e.kind = Event::Back;
  } else if (r < 0.675) {
    e.kind = Event::Deactivate;
  } else if (r < 0.69) {
    e.kind = Event::Activate;
  } else if (r < 0.997) {
    e.kind = Event::Wait;
    double w = rng.uniform();
    // Half the waits are 0 to 50, three in ten are 50 to 1000 and the rest 1000 to 5000, all well
    // within the 60000 that parse accepts.
    e.n = w < 0.5 ? rng.below(51) : w < 0.8 ? 50 + rng.below(951) : 1000 + rng.below(4001);
  } else {
    e.kind = Event::Restart;
  }
  return e;
}

}  // namespace walk
