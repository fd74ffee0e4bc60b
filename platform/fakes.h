// Recording stand-ins for every service: tests and the script runner use them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services.h"

namespace platform {

class FakeSound : public Sound {
 public:
  struct Call {
    std::string what;  // "play ASSET LOOPS" or "stopAll"
  };
  void play(const std::string& asset, int loops) override;
  void stopAll() override;
  std::vector<std::string> calls;
  std::vector<std::string> playingNow;  // assets started since the last stopAll
};

class MemoryStore : public Store {
 public:
  std::optional<Value> get(const std::string& key) const override;
  void set(const std::string& key, const Value& v) override;
  void remove(const std::string& key) override;
  std::vector<std::string> keys() const override;
  bool flush() override;
  int flushes = 0;
  std::map<std::string, Value> flushed;  // what the last flush saw

 protected:
  std::map<std::string, Value> data_;
};

class FakeBrowser : public Browser {
 public:
  void open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

// Answers from a table, delivered on the next poll().
class FakeHttp : public Http {
 public:
  int get(const std::string& url, Done done) override;
  void cancel(int request) override;
  void poll() override;
  std::map<std::string, HttpResult> answers;  // url -> result; others: refused
  std::vector<std::string> requested;
  bool holdAnswers = false;  // keep requests pending until released

 private:
  struct Pending {
    int id;
    std::string url;
    Done done;
  };
  std::vector<Pending> pending_;
  int next_ = 1;
};

// Ads that become ready a set time after a load is asked for.
class FakeAds : public Ads {
 public:
  void configure(const std::string& appId) override { calls.push_back("configure " + appId); }
  bool ready(AdKind kind) const override;
  void show(AdKind kind) override;
  void load(AdKind kind, const std::string& unitId) override;
  void makeReady(AdKind kind, bool r = true) { ready_[int(kind)] = r; }
  std::vector<std::string> calls;

 private:
  std::map<int, bool> ready_;
};

class FakeDevice : public Device {
 public:
  void keepAwake(bool on) override { awake = on; }
  void fullScreen(bool on) override { full = on; }
  void exit() override { exited = true; }
  bool exitRequested() const override { return exited; }
  bool awake = false, full = false, exited = false;
};

// A fixed value or a repeating sequence; the default draws are a fixed
// pseudo-random sequence so that runs repeat.
class FakeRandom : public Random {
 public:
  double next() override;
  void setFixed(double r) { fixed_ = r, hasFixed_ = true; }
  void setSequence(std::vector<double> seq) { seq_ = std::move(seq), pos_ = 0, hasFixed_ = false; }
  int draws = 0;

 private:
  bool hasFixed_ = false;
  double fixed_ = 0;
  std::vector<double> seq_;
  size_t pos_ = 0;
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

const char* adKindName(AdKind k);

}  // namespace platform
