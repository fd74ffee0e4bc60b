// The random walk's program: runs of random events in child processes (so
// that a crash or a sanitizer's report ends one run, not the walk), the
// counts of where the events went, and for each fault the shortest list of
// events it can be cut down to, which --replay plays again.
//
//   vaultmere_walk [--seed S] [--events N] [--jobs J] [--run-length L]
//                  [--shrink-seconds T] [--require-reach] [--out DIR]
//                  [--skip-check NAME]
//   vaultmere_walk --replay FILE
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "reliability/walk/walk.h"

namespace walk {
namespace {

using Clock = std::chrono::steady_clock;

// The command line's settings. seedGiven is kept apart from seed because 0 is a seed like any
// other. shrinkSeconds is allowed for each reported fault, not for the whole walk, so five reports
// may take about 5 x 120 s at the default. hangSeconds has no option of its own.
struct Options {
  uint64_t seed = 0;
  bool seedGiven = false;
  long events = 20000;
  int jobs = 4;
  int runLength = 250;
  int shrinkSeconds = 120;
  int hangSeconds = 60;
  bool requireReach = false;
  std::string out = "/tmp";
  std::string replay;
  std::set<std::string> skipped;
};

const char* kUsage =
    "usage: vaultmere_walk [--seed S] [--events N] [--jobs J] [--run-length L]\n"
    "                      [--shrink-seconds T] [--require-reach] [--out DIR]\n"
    "                      [--skip-check NAME]...\n"
    "       vaultmere_walk --replay FILE\n";

// Spreads nearby numbers over all 64 bits, so that runs with neighbouring places get unrelated
// seeds. Each step can be undone, so two different inputs never give the same output.
uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// One run: its place in the walk, its seed, its start and how many events.
struct Run {
  long index = 0;
  uint64_t seed = 0;
  Start start;
  int events = 0;
};

// The runs go round the rooms, and for each room through the ways in: part
// of its playthrough, the level page, the whole playthrough (so that the
// level-complete screen is reached) and the menu, every other time with the
// store of a player who has completed every built-in level.
Run runAt(uint64_t walkSeed, long index, int events) {
  Run r;
  r.index = index;
  // Depends only on the walk's seed and the run's place, so the number of jobs does not change
  // what a run plays. The multiplier keeps neighbouring walks apart: seed 1 has to reach index
  // 1000003 before it meets seed 2 at index 0.
  r.seed = mix(walkSeed * 1000003u + uint64_t(index));
  r.events = events;
  Rng rng(r.seed);
  int level = 1 + int(index % kRooms);
  long round = index / kRooms;
  Start& s = r.start;
  switch (round % 4) {
    case 0:
    case 2:
      // Rooms past kBuiltInLevels do not get a scripted start; in both script rounds they fall
      // through to the level page.
      if (level <= shell::kBuiltInLevels) {
        s.mode = Start::Script;
        s.level = level;
        // The whole playthrough on the third way in; part of it on the first.
        s.lines = round % 4 == 2 ? 100000 : rng.below(400);
        break;
      }
      [[fallthrough]];
    case 1:
      s.mode = Start::Level;
      s.level = level;
      s.noServer = level == kRooms && rng.chance(0.2);
      break;
    default:
      s.mode = Start::Menu;
      s.veteran = round % 8 == 3;
      break;
  }
  return r;
}

// ---- the child's side: one run, reported line by line through a pipe

void say(FILE* out, const char* tag, const std::string& text) {
  // One message is one line: a tag, a space and the text. The flush after each line puts it in the
  // pipe at once, so what was said before a crash still reaches the parent.
  std::fprintf(out, "%s %s\n", tag, text.c_str());
  std::fflush(out);
}

// The C line is the event total followed by the rooms in order, which takeLine reads back by
// position: "C 250 100 150 ..." is 250 events, 100 in room 1 and 150 in room 2. Screens and
// missing names get a line each.
void sayCounts(FILE* out, const Counts& c) {
  std::string rooms = std::to_string(c.events);
  for (int n = 1; n <= kRooms; ++n) rooms += " " + std::to_string(c.rooms[size_t(n)]);
  say(out, "C", rooms);
  for (auto& [s, n] : c.screens) say(out, "P", std::to_string(n) + " " + s);
  for (auto& m : c.missing) say(out, "M", m);
}

// Plays the run (its own events when `given` is null); 3 on a fault.
int playRun(const Run& run, const std::vector<Event>* given, const std::set<std::string>& skipped,
            FILE* out) {
  Session s(run.start, skipped);
  if (auto& f = s.startFault()) {
    say(out, "F", f->check + "\t" + f->what);
    return 3;
  }
  // Mixed again so that the events are not drawn from the same sequence runAt used to choose the
  // start.
  Rng rng(mix(run.seed));
  size_t n = given ? given->size() : size_t(run.events);
  for (size_t i = 0; i < n; ++i) {
    Event e = given ? (*given)[i] : s.next(rng);
    // Said before it is applied: if the event crashes or hangs the run, it is already the last one
    // on the parent's list.
    say(out, "E", format(e));
    if (auto f = s.apply(e)) {
      say(out, "F", f->check + "\t" + f->what);
      sayCounts(out, s.counts());
      return 3;
    }
  }
  sayCounts(out, s.counts());
  return 0;
}

// ---- the parent's side

struct Result {
  Run run;
  std::vector<Event> events;  // as far as the run went
  std::optional<Fault> fault;
  std::string report;  // a crash's last words on stderr
  Counts counts;
  // Set by the C line; a run that crashed before sending it has none, and drain then falls back on
  // the number of events heard.
  bool counted = false;
};

// The parent's handle on one run. fd is the read end of the pipe and stays open until drain meets
// its end; copying or erasing a Child neither closes it nor ends the process. pending holds the
// start of a line whose rest has not come, and heard is when bytes last arrived, which the walk's
// hang check goes by.
struct Child {
  pid_t pid = -1;
  int fd = -1;
  std::string errPath;
  std::string pending;
  Clock::time_point heard;
  bool killed = false;
  Result result;
};

std::string tempDir() {
  char tmpl[] = "/tmp/vaultmere-walk-XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

Child launch(const Run& run, const std::vector<Event>* given, const Options& o,
             const std::string& dir) {
  Child c;
  c.result.run = run;
  c.errPath = dir + "/run-" + std::to_string(run.index) + ".err";
  int p[2];
  if (pipe(p) != 0) {
    std::perror("vaultmere_walk: pipe");
    std::exit(2);
  }
  // Text still in the buffers would be copied by fork and could be written twice, once by each
  // process.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid < 0) {
    std::perror("vaultmere_walk: fork");
    std::exit(2);
  }
  if (pid == 0) {
    close(p[0]);
    // The game's own messages, and a sanitizer's report, go to a file the
    // parent reads back when the run ends badly.
    int err = open(c.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (err >= 0) dup2(err, 2);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) dup2(null, 1);
    FILE* out = fdopen(p[1], "w");
    int rc = playRun(run, given, o.skipped, out);
    std::fclose(out);
    std::exit(rc);
  }
  // The pipe ends for the reader only when no process holds the write end, so the parent must drop
  // its copy, and do so before the next fork can inherit it.
  close(p[1]);
  c.pid = pid;
  c.fd = p[0];
  // The parent watches several runs and the clock: it never waits on one.
  fcntl(c.fd, F_SETFL, O_NONBLOCK);
  c.heard = Clock::now();
  return c;
}

// Rebuilds a run's result from the child's lines, one at a time. The body starts after the tag and
// its space. Lines with an unknown tag, and events that do not parse, are passed over.
void takeLine(Result& r, const std::string& line) {
  if (line.size() < 2) return;
  std::string body = line.substr(2);
  switch (line[0]) {
    case 'E': {
      Event e;
      if (parse(body, e)) r.events.push_back(e);
      break;
    }
    case 'F': {
      auto tab = body.find('\t');
      r.fault = Fault{body.substr(0, tab), tab == std::string::npos ? "" : body.substr(tab + 1)};
      break;
    }
    case 'C': {
      std::istringstream in(body);
      in >> r.counts.events;
      for (int n = 1; n <= kRooms; ++n) in >> r.counts.rooms[size_t(n)];
      r.counted = true;
      break;
    }
    case 'P': {
      auto sp = body.find(' ');
      if (sp != std::string::npos)
        r.counts.screens[body.substr(sp + 1)] += std::stol(body.substr(0, sp));
      break;
    }
    case 'M':
      r.counts.missing.insert(body);
      break;
  }
}

// The sanitizer's one-line summary, and its report from the top (else the
// last lines written).
std::string lastWords(const std::string& path, std::string* summary) {
  std::ifstream f(path);
  std::vector<std::string> lines;
  std::string l;
  size_t top = std::string::npos;
  while (std::getline(f, l)) {
    if (l.rfind("SUMMARY:", 0) == 0 && summary) *summary = l;
    if (top == std::string::npos &&
        (l.find("ERROR: ") != std::string::npos || l.find("runtime error:") != std::string::npos))
      top = lines.size();
    lines.push_back(l);
  }
  // From the first error line if there is one, else the last 20 lines: of 50 lines without an
  // error it starts at index 30. At most 30 lines are given either way.
  size_t from = top != std::string::npos ? top : lines.size() > 20 ? lines.size() - 20 : 0;
  std::string out;
  for (size_t i = from; i < lines.size() && i < from + 30; ++i) out += "    | " + lines[i] + "\n";
  return out;
}

// Reads what the child has said; true when it has ended.
bool drain(Child& c) {
  char buf[8192];
  while (true) {
    ssize_t n = read(c.fd, buf, sizeof buf);
    if (n > 0) {
      c.heard = Clock::now();
      c.pending.append(buf, size_t(n));
      size_t nl;
      while ((nl = c.pending.find('\n')) != std::string::npos) {
        takeLine(c.result, c.pending.substr(0, nl));
        c.pending.erase(0, nl + 1);
      }
      continue;
    }
    if (n == 0) break;
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return false;
    break;
  }
  // From here drain is finished with this child: fd is closed and the pid collected, so it must
  // not be called for it again.
  close(c.fd);
  int status = 0;
  waitpid(c.pid, &status, 0);
  Result& r = c.result;
  // playRun gives 0 for no fault and 3 for a fault it has reported. A 3 without an F line, another
  // status or a signal counts as a crash, or as a hang if the parent did the killing.
  bool clean = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3);
  if (!clean || (WEXITSTATUS(status) == 3 && !r.fault)) {
    std::string summary;
    r.report = lastWords(c.errPath, &summary);
    std::string how;
    if (c.killed)
      how = "the run stopped answering";
    else if (WIFSIGNALED(status))
      how = std::string("the run died of ") + strsignal(WTERMSIG(status));
    else
      how = "the run ended with status " + std::to_string(WEXITSTATUS(status));
    if (!summary.empty()) how += ": " + summary;
    // A fault the child named itself is kept even if it crashed afterwards; only the report is
    // added.
    if (!r.fault) r.fault = Fault{c.killed ? "hang" : "crash", how};
  }
  // Without a C line only the total can be made up; the rooms and screens of that run stay
  // uncounted.
  if (!r.counted) r.counts.events = long(r.events.size());
  unlink(c.errPath.c_str());
  return true;
}

// Plays a list of events in a child and says what fault, if any, it ends in.
std::optional<Fault> trial(const Run& run, const std::vector<Event>& events, const Options& o,
                           const std::string& dir) {
  Child c = launch(run, &events, o, dir);
  // The limit is on the whole trial, from its launch, while walkMain counts from the last output.
  // After the kill the loop goes on until drain has read the rest and collected the child.
  auto deadline = Clock::now() + std::chrono::seconds(o.hangSeconds);
  while (!drain(c)) {
    pollfd p{c.fd, POLLIN, 0};
    poll(&p, 1, 200);
    if (Clock::now() > deadline && !c.killed) {
      kill(c.pid, SIGKILL);
      c.killed = true;
    }
  }
  return c.result.fault;
}

bool sameFault(const Fault& a, const Fault& b) {
  if (a.check != b.check) return false;
  // A crash is the same when the sanitizer names the same place.
  if (a.check == "crash") return a.what == b.what;
  // For the other checks, and for a hang, the name alone decides, so the text may change while the
  // list is cut; report prints the new text.
  return true;
}

// Cuts the list down while it still ends in the same fault: first what comes
// after the fault, then ever smaller chunks, within the time allowed.
std::vector<Event> shrink(const Result& r, const Options& o, const std::string& dir, int& trials,
                          std::optional<Fault>& last) {
  // After the recorded list, cur only ever becomes a candidate whose trial ended in the same
  // fault, so running out of time still leaves a usable list.
  std::vector<Event> cur = r.events;
  last = r.fault;
  auto stop = Clock::now() + std::chrono::seconds(o.shrinkSeconds);
  size_t chunks = 2;
  while (cur.size() >= 2 && Clock::now() < stop) {
    // Rounded up so that the chunks cover the list: 10 events in 4 chunks give a size of 3, with
    // starts at 0, 3, 6 and 9, the last chunk holding one event.
    size_t size = (cur.size() + chunks - 1) / chunks;
    bool cut = false;
    for (size_t start = 0; start < cur.size() && Clock::now() < stop; start += size) {
      std::vector<Event> candidate(cur.begin(), cur.begin() + long(start));
      candidate.insert(candidate.end(), cur.begin() + long(std::min(cur.size(), start + size)),
                       cur.end());
      ++trials;
      auto f = trial(r.run, candidate, o, dir);
      if (f && sameFault(*f, *r.fault)) {
        cur = candidate;
        last = f;
        // The list changed, so the scan starts over, with one chunk fewer so that the size stays
        // about the same: 12 events in 4 chunks lose 3, and the 9 left in 3 chunks are again 3
        // each.
        chunks = std::max<size_t>(chunks - 1, 2);
        cut = true;
        break;
      }
    }
    if (!cut) {
      // With as many chunks as events, each chunk was a single event, so there is nothing finer to
      // try.
      if (chunks >= cur.size()) break;
      chunks = std::min(cur.size(), chunks * 2);
    }
  }
  // The shortest list still plays to the fault; the events after it are
  // those the child had not reached.
  return cur;
}

std::string listing(const Run& run, const std::vector<Event>& events) {
  std::string s = format(run.start) + "\n";
  for (auto& e : events) s += format(e) + "\n";
  return s;
}

void report(const Result& r, const Options& o, const std::string& dir) {
  std::printf("\nFAULT [%s] %s\n", r.fault->check.c_str(), r.fault->what.c_str());
  std::printf("  walk seed %llu, run %ld (%s), at event %zu of the run\n",
              static_cast<unsigned long long>(o.seed), r.run.index, format(r.run.start).c_str(),
              r.events.size());
  if (!r.report.empty()) std::printf("  last words on stderr:\n%s", r.report.c_str());
  int trials = 0;
  std::optional<Fault> last;
  auto start = Clock::now();
  std::vector<Event> cut = shrink(r, o, dir, trials, last);
  double secs = std::chrono::duration<double>(Clock::now() - start).count();
  std::string text = listing(r.run, cut);
  std::string path = o.out + "/vaultmere-walk-" + std::to_string(o.seed) + "-" +
                     std::to_string(r.run.index) + ".txt";
  {
    std::ofstream f(path);
    f << "# " << r.fault->check << ": " << r.fault->what << "\n" << text;
  }
  std::printf(
      "  cut down to %zu events (from %zu) in %d trials, %.0f s%s:\n", cut.size(), r.events.size(),
      trials, secs,
      last && last->what != r.fault->what ? (" (it now reads: " + last->what + ")").c_str() : "");
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) std::printf("    %s\n", l.c_str());
  std::printf("  saved as %s; replay: vaultmere_walk --replay %s\n", path.c_str(), path.c_str());
}

// Plays the file in this very process, so a crash ends the program itself, with its report on the
// program's own stderr. Gives 0 for no fault, 1 for a fault and 2 for a file that cannot be used.
int replay(const Options& o) {
  std::ifstream f(o.replay);
  if (!f) {
    std::fprintf(stderr, "vaultmere_walk: cannot read %s\n", o.replay.c_str());
    return 2;
  }
  Start start;
  bool haveStart = false;
  std::vector<Event> events;
  std::string line;
  int n = 0;
  while (std::getline(f, line)) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    Event e;
    if (!haveStart && parse(line, start)) {
      haveStart = true;
    } else if (haveStart && parse(line, e)) {
      events.push_back(e);
    } else {
      std::fprintf(stderr, "vaultmere_walk: %s:%d: not a %s: %s\n", o.replay.c_str(), n,
                   haveStart ? "walk event" : "start line", line.c_str());
      return 2;
    }
  }
  if (!haveStart) {
    std::fprintf(stderr, "vaultmere_walk: %s has no start line\n", o.replay.c_str());
    return 2;
  }
  Session s(start, o.skipped);
  if (auto& fault = s.startFault()) {
    std::printf("FAULT [%s] %s, while the start was played\n", fault->check.c_str(),
                fault->what.c_str());
    return 1;
  }
  for (size_t i = 0; i < events.size(); ++i) {
    if (auto fault = s.apply(events[i])) {
      std::printf("FAULT [%s] %s, at event %zu: %s\n", fault->check.c_str(), fault->what.c_str(),
                  i + 1, format(events[i]).c_str());
      return 1;
    }
  }
  std::printf("replayed %zu events: no fault\n", events.size());
  return 0;
}

bool parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the option's value from the next argument and moves i on to it. Trailing characters
    // and values out of range are refused; a number too large for long is clamped by strtol to its
    // limit, which is above each hi used here.
    auto value = [&](long lo, long hi, long& out) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      long v = std::strtol(argv[++i], &end, 10);
      if (*end || v < lo || v > hi) return false;
      out = v;
      return true;
    };
    long v = 0;
    if (a == "--seed") {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      o.seed = std::strtoull(argv[++i], &end, 10);
      if (*end) return false;
      o.seedGiven = true;
    } else if (a == "--events") {
      if (!value(1, 1000000000, o.events)) return false;
    } else if (a == "--jobs") {
      if (!value(1, 256, v)) return false;
      o.jobs = int(v);
    } else if (a == "--run-length") {
      if (!value(1, 1000000, v)) return false;
      o.runLength = int(v);
    } else if (a == "--shrink-seconds") {
      if (!value(0, 86400, v)) return false;
      o.shrinkSeconds = int(v);
    } else if (a == "--require-reach") {
      o.requireReach = true;
    } else if (a == "--out" && i + 1 < argc) {
      o.out = argv[++i];
    } else if (a == "--replay" && i + 1 < argc) {
      o.replay = argv[++i];
    } else if (a == "--skip-check" && i + 1 < argc) {
      std::string name = argv[++i];
      bool known = false;
      for (auto& n : checkNames()) known |= n == name;
      // A misspelt name would otherwise skip nothing without a word.
      if (!known) return false;
      o.skipped.insert(name);
    } else {
      return false;
    }
  }
  return true;
}

int walkMain(const Options& o) {
  std::string dir = tempDir();
  // Rounded up: 20001 events in runs of 250 are 81 runs, and the last one gets 20001 - 80 x 250 =
  // 1 event.
  long runs = (o.events + o.runLength - 1) / o.runLength;
  std::printf("walk: seed %llu, %ld events in %ld runs, %d processes\n",
              static_cast<unsigned long long>(o.seed), o.events, runs, o.jobs);
  std::fflush(stdout);
  auto began = Clock::now();
  std::vector<Child> running;
  std::vector<Result> faults;
  std::set<std::string> seen;  // faults already kept, by check and text
  Counts total;
  long next = 0, done = 0;
  const size_t kMaxFaults = 20;
  while (next < runs || !running.empty()) {
    while (next < runs && int(running.size()) < o.jobs && faults.size() < kMaxFaults) {
      int events = int(std::min<long>(o.runLength, o.events - next * o.runLength));
      running.push_back(launch(runAt(o.seed, next, events), nullptr, o, dir));
      ++next;
    }
    // With 20 different faults kept, no more runs start, but those under way are still read to
    // their end.
    if (faults.size() >= kMaxFaults) next = runs;
    std::vector<pollfd> fds;
    for (auto& c : running) fds.push_back({c.fd, POLLIN, 0});
    // The timeout brings the loop round at least every half second or so, and a run that has gone
    // silent is still noticed.
    poll(fds.data(), fds.size(), 500);
    for (size_t i = 0; i < running.size();) {
      Child& c = running[i];
      if (!c.killed && Clock::now() - c.heard > std::chrono::seconds(o.hangSeconds)) {
        kill(c.pid, SIGKILL);
        c.killed = true;
      }
      if (!drain(c)) {
        ++i;
        continue;
      }
      Result& r = c.result;
      total.events += r.counts.events;
      for (int n = 1; n <= kRooms; ++n) total.rooms[size_t(n)] += r.counts.rooms[size_t(n)];
      for (auto& [s, n] : r.counts.screens) total.screens[s] += n;
      total.missing.insert(r.counts.missing.begin(), r.counts.missing.end());
      if (r.fault && seen.insert(r.fault->check + " " + r.fault->what).second) {
        std::printf("run %ld: FAULT [%s] %s\n", r.run.index, r.fault->check.c_str(),
                    r.fault->what.c_str());
        faults.push_back(r);
      }
      ++done;
      // A long walk says how far it has come, every tenth of the way.
      if (runs >= 100 && done % (runs / 10) == 0 && done < runs) {
        double s = std::chrono::duration<double>(Clock::now() - began).count();
        std::printf("walk: %ld of %ld runs, %ld events, %.0f events/s\n", done, runs, total.events,
                    s > 0 ? double(total.events) / s : 0.0);
        std::fflush(stdout);
      }
      // c and r refer into the vector and must not be used after this line. i is not advanced,
      // because the next child moves into its place.
      running.erase(running.begin() + long(i));
    }
  }
  double secs = std::chrono::duration<double>(Clock::now() - began).count();
  std::printf("walk: %ld events in %ld runs, %.1f s: %.0f events/s\n", total.events, done, secs,
              secs > 0 ? double(total.events) / secs : 0.0);
  std::printf("events per room:");
  for (int n = 1; n <= kRooms; ++n) std::printf(" %d: %ld", n, total.rooms[size_t(n)]);
  std::printf("\nevents per screen:");
  for (auto& [s, n] : total.screens) std::printf(" %s: %ld", s.c_str(), n);
  std::printf("\n");
  if (!total.missing.empty()) {
    std::printf("names the code asked for that the scenes lack (%zu):\n", total.missing.size());
    size_t shown = 0;
    for (auto& m : total.missing)
      if (shown++ < 30) std::printf("  %s\n", m.c_str());
  }
  std::fflush(stdout);
  // Only the first five are cut down, as each may take its full shrink time; the others have had
  // just their one line above.
  for (size_t i = 0; i < faults.size() && i < 5; ++i) report(faults[i], o, dir);
  rmdir(dir.c_str());
  int rc = faults.empty() ? 0 : 1;
  if (o.requireReach) {
    std::string missed;
    for (int n = 1; n <= kRooms; ++n)
      if (!total.rooms[size_t(n)]) missed += " room " + std::to_string(n) + ",";
    for (const char* s :
         {"loading", "playPage", "levelpage", "addlevel", "escapepage", "totals", "compage"})
      if (!total.screens.count(s)) missed += std::string(" screen ") + s + ",";
    // A walk with faults already fails, so the missed places are told only when nothing else was
    // wrong. The last comma is dropped before printing.
    if (!missed.empty() && faults.empty()) {
      missed.pop_back();
      std::printf("walk: never reached%s\n", missed.c_str());
      rc = 1;
    }
  }
  std::printf("walk: %s\n", rc == 0 ? "no fault" : "FAILED");
  return rc;
}

}  // namespace
}  // namespace walk

int main(int argc, char** argv) {
  walk::Options o;
  if (!walk::parseArgs(argc, argv, o)) {
    std::fputs(walk::kUsage, stderr);
    std::fprintf(stderr, "checks:");
    for (auto& n : walk::checkNames()) std::fprintf(stderr, " %s", n.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  if (!o.replay.empty()) return walk::replay(o);
  // walkMain prints the seed it is given, so a walk started without --seed can be repeated by
  // passing that number.
  if (!o.seedGiven)
    o.seed = uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000;
  return walk::walkMain(o);
}
