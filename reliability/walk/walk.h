// The seeded random walk: the real game on the recording services, driven by
// random events from a start, with the game's promises checked after every
// event. A run is a start and a list of events; both are written as text, so
// a run that found a fault can be cut down and replayed.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "shell/main.h"
#include "stage/value.h"

namespace testing_game {
struct TestGame;
}

namespace walk {

constexpr int kRooms = shell::kLevels;

// Where a run begins.
struct Start {
  enum Mode { Menu, Level, Script };
  Mode mode = Menu;
  int level = 0;          // Level: entered from the level page; Script: the room played
  int lines = 0;          // Script: how many of its playthrough's commands run first
  bool veteran = false;   // the store holds a score for every built-in level
  bool noServer = false;  // room 13's download is refused
};

struct Event {
  enum Kind { Tap, Down, Up, Drag, Move, Back, Deactivate, Activate, Wait, Restart };
  Kind kind = Wait;
  double x = 0, y = 0, x2 = 0, y2 = 0;  // points on the screen
  int n = 0;                            // Wait: milliseconds; Drag: steps
};

std::string format(const Start& s);
std::string format(const Event& e);
// False for a line that is neither.
bool parse(const std::string& line, Start& out);
bool parse(const std::string& line, Event& out);

struct Fault {
  std::string check;  // which promise: "exception", "screen", "timer", ...
  std::string what;
};

// The names of the checks that --skip-check may turn off. An exception
// that escapes always ends a run, so it is not among them.
const std::vector<std::string>& checkNames();

class Rng {
 public:
  explicit Rng(uint64_t seed) : g_(seed) {}
  double uniform() { return double(g_() >> 11) * (1.0 / 9007199254740992.0); }
  int below(int n) { return n <= 0 ? 0 : int(g_() % uint64_t(n)); }
  bool chance(double p) { return uniform() < p; }

 private:
  std::mt19937_64 g_;
};

// The events of a run that the counts are kept by.
struct Counts {
  long events = 0;
  std::array<long, kRooms + 1> rooms{};  // events while room N was played
  std::map<std::string, long> screens;   // events by the screen they began on
  std::set<std::string> missing;         // names code asked for that scenes lack
};

class WalkStore;

// One run: a game (made again at each restart, on the store's flushed
// contents) and the checks' memory of what it did before.
class Session {
 public:
  explicit Session(const Start& start, std::set<std::string> skipped = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // A fault found while the start was played, if any.
  const std::optional<Fault>& startFault() const { return startFault_; }
  // Applies one event, then runs every check; the first fault found.
  std::optional<Fault> apply(const Event& e);
  // A random event for the game as it stands now.
  Event next(Rng& rng);
  const Counts& counts() const { return counts_; }

 private:
  void boot();
  void run(const std::string& script);
  void perform(const Event& e);
  std::optional<Fault> check();
  std::optional<Fault> checkScreen();
  std::optional<Fault> checkTimers();
  std::optional<Fault> checkSaves();
  std::optional<Fault> checkInventory();
  std::optional<Fault> checkStore();
  std::optional<Fault> checkTree();
  void onFlush(bool save);
  void count();
  bool pressPoint(Rng& rng, bool hover, double& x, double& y);
  stage::Stage& stage();

  Start start_;
  std::set<std::string> skipped_;
  std::map<std::string, stage::Value> persisted_;  // the store as a restart finds it
  std::unique_ptr<WalkStore> store_;
  std::unique_ptr<testing_game::TestGame> game_;  // after the store it uses: ends first
  std::optional<Fault> startFault_;
  std::optional<Fault> saveFault_;  // found while a save ran, reported after the event
  std::map<std::string, stage::Value> firstStored_;     // progress keys: the first value flushed
  std::vector<std::weak_ptr<stage::Clip>> savedRooms_;  // rooms whose completion saved
  Counts counts_;
};

}  // namespace walk
