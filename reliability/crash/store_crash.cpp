// The store against sudden death: a child process saves in a loop and is
// killed (SIGKILL) at a random moment, again and again. After each kill the
// store is opened as the next start would open it, and must be readable and
// hold the values of the last flush the child finished or of the one it was
// in the middle of, never a mix, and nothing may be left beside it.
//
//   vaultmere_store_crash [--kills N] [--seed S] [--dir DIR]
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/fakes.h"
#include "platform/file_store.h"

namespace {

using platform::FileStore;
using stage::Value;

constexpr int kLevels = 13;

// Every key the game keeps, each with a value made from the save's number n,
// so that a store holding parts of two saves cannot pass for either. The
// language name's length changes with n, so the file's size does too.
void fill(platform::Store& s, long n) {
  s.set("strloc", double(1 + n % 33));
  s.set("loc1", "save " + std::to_string(n) + std::string(size_t(n % 40), '.'));
  s.set("loc2", double(1 + n % 33));
  for (int l = 1; l <= kLevels; ++l) {
    s.set("gameScore" + std::to_string(l), double(n * 100 + l));
    s.set("timeCount" + std::to_string(l), double(n * 1000 + l));
  }
}

// The save number a store holds (0 when empty), or a reason it holds none.
std::optional<long> saveIn(const platform::Store& s, std::string& why) {
  if (s.keys().empty()) return 0;
  auto score = s.get("gameScore1");
  if (!score || !score->isNumber()) {
    why = "it has no gameScore1";
    return std::nullopt;
  }
  long n = long(score->asNumber()) / 100;
  platform::MemoryStore expected;
  fill(expected, n);
  if (s.keys() != expected.keys()) {
    why = "its keys are not the game's";
    return std::nullopt;
  }
  for (auto& k : expected.keys())
    if (!(*s.get(k) == *expected.get(k))) {
      why = k + " is " + s.get(k)->str() + ", not save " + std::to_string(n) + "'s " +
            expected.get(k)->str();
      return std::nullopt;
    }
  return n;
}

// The child: opens the store as the game does, then saves for ever, telling
// the parent the number of each save once its flush has returned.
[[noreturn]] void saver(const std::string& path, int tell) {
  FileStore s(path);
  std::string why;
  long n = saveIn(s, why).value_or(0);
  while (true) {
    fill(s, ++n);
    if (!s.flush()) _exit(4);
    std::string line = std::to_string(n) + "\n";
    if (write(tell, line.data(), line.size()) < 0) _exit(5);
  }
}

std::vector<std::string> besideTheStore(const std::string& dir, const std::string& name) {
  std::vector<std::string> out;
  DIR* d = opendir(dir.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string f = e->d_name;
    if (f != "." && f != ".." && f != name) out.push_back(f);
  }
  closedir(d);
  return out;
}

bool parseArgs(int argc, char** argv, long& kills, uint64_t& seed, std::string& dir) {
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    char* end = nullptr;
    if (a == "--kills") {
      kills = std::strtol(argv[i + 1], &end, 10);
      if (*end || kills < 1) return false;
    } else if (a == "--seed") {
      seed = std::strtoull(argv[i + 1], &end, 10);
      if (*end) return false;
    } else if (a == "--dir") {
      dir = argv[i + 1];
    } else {
      return false;
    }
  }
  return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
  long kills = 200;
  uint64_t seed = uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000;
  std::string base = "/tmp";
  if (!parseArgs(argc, argv, kills, seed, base)) {
    std::fprintf(stderr, "usage: vaultmere_store_crash [--kills N] [--seed S] [--dir DIR]\n");
    return 2;
  }
  std::string tmpl = base + "/vaultmere-store-crash-XXXXXX";
  if (!mkdtemp(tmpl.data())) {
    std::perror("vaultmere_store_crash: mkdtemp");
    return 2;
  }
  const std::string dir = tmpl, name = "Wardlock.store", path = dir + "/" + name;
  std::printf("store crash: %ld kills, seed %llu, in %s\n", kills,
              static_cast<unsigned long long>(seed), dir.c_str());
  std::fflush(stdout);
  std::mt19937_64 rng(seed);
  long found = 0;   // the save the last reopen found
  long midway = 0;  // kills after which the store held the save the child had not confirmed
  int failures = 0;
  auto started = std::chrono::steady_clock::now();
  long k = 0;
  while (k < kills && failures < 5) {
    ++k;
    int p[2];
    if (pipe(p) != 0) {
      std::perror("vaultmere_store_crash: pipe");
      return 2;
    }
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
      close(p[0]);
      saver(path, p[1]);
    }
    close(p[1]);
    // Anywhere from the start (the child still reading the store) to some
    // dozens of saves in.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string told;
    char buf[4096];
    ssize_t n;
    while ((n = read(p[0], buf, sizeof buf)) > 0) told.append(buf, size_t(n));
    close(p[0]);
    long confirmed = found;
    for (size_t at = 0, nl; (nl = told.find('\n', at)) != std::string::npos; at = nl + 1)
      confirmed = std::strtol(told.c_str() + at, nullptr, 10);
    std::string fault;
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      fault = "the saving child ended by itself (status " + std::to_string(status) + ")";
    } else {
      FileStore s(path);
      std::string why;
      auto held = saveIn(s, why);
      if (!s.setAside().empty() || s.readOnly()) {
        fault = "the store was found damaged and set aside as " + s.setAside();
      } else if (!held) {
        fault = "the store holds no one save: " + why;
      } else if (*held != confirmed && *held != confirmed + 1) {
        fault = "the store holds save " + std::to_string(*held) + ", but the last the child " +
                "finished was " + std::to_string(confirmed);
      } else {
        midway += *held == confirmed + 1;
        found = *held;
        auto left = besideTheStore(dir, name);
        if (!left.empty()) fault = "the reopen left " + left.front() + " beside the store";
      }
    }
    if (!fault.empty()) {
      ++failures;
      std::printf("kill %ld: FAULT: %s\n", k, fault.c_str());
      // Start the next round from whatever is there now.
      FileStore s(path);
      std::string why;
      found = saveIn(s, why).value_or(0);
    }
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "store crash: %ld kills in %.1f s; %ld saves made; %ld kills caught a save between "
      "its write and its confirmation\n",
      kills, secs, found, midway);
  std::system(("rm -rf '" + dir + "'").c_str());
  std::printf("store crash: %s\n", failures ? "FAILED" : "no fault");
  return failures ? 1 : 0;
}
