/*
 * Stands in for the platform services in memory: calls are logged as text, and answers come from
 * tables or values that the caller sets. Nothing here reaches a speaker, network or disk.
 */
#include "platform/fakes.h"

#include <algorithm>

namespace platform {

const char* adKindName(AdKind k) {
  switch (k) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
  }
  return "?";
}

void FakeSound::play(const std::string& asset, int loops) {
  calls.push_back("play " + asset + " " + std::to_string(loops));
  playingNow.push_back(asset);
}

void FakeSound::stopAll() {
  calls.push_back("stopAll");
  playingNow.clear();
}

std::optional<Value> MemoryStore::get(const std::string& key) const {
  auto it = data_.find(key);
  if (it == data_.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::set(const std::string& key, const Value& v) { data_[key] = v; }
void MemoryStore::remove(const std::string& key) { data_.erase(key); }

std::vector<std::string> MemoryStore::keys() const {
  std::vector<std::string> out;
  for (auto& [k, v] : data_) out.push_back(k);
  return out;
}

// A copy, so changes made after this call stay out of flushed until the next one.
bool MemoryStore::flush() {
  ++flushes;
  flushed = data_;
  return true;
}

int FakeHttp::get(const std::string& url, Done done) {
  requested.push_back(url);
  int id = next_++;
  pending_.push_back({id, url, std::move(done)});
  return id;
}

void FakeHttp::cancel(int request) {
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [&](const Pending& p) { return p.id == request; }),
                 pending_.end());
}

void FakeHttp::poll() {
  if (holdAnswers) return;
  // The batch is moved out first, so a callback may call get() without disturbing the loop; that
  // request waits for the next poll.
  auto due = std::move(pending_);
  pending_.clear();
  for (auto& p : due) {
    auto it = answers.find(p.url);
    HttpResult r;
    if (it != answers.end())
      r = it->second;
    else
      r.error = "connection refused";
    p.done(r);
  }
}

bool FakeAds::ready(AdKind kind) const {
  auto it = ready_.find(int(kind));
  return it != ready_.end() && it->second;
}

void FakeAds::show(AdKind kind) {
  calls.push_back(std::string("show ") + adKindName(kind));
  // A shown full-screen ad is used up. load() only logs, so makeReady() has to be called before
  // ready() holds again.
  if (kind != AdKind::Banner) ready_[int(kind)] = false;
}

void FakeAds::load(AdKind kind, const std::string& unitId) {
  calls.push_back(std::string("load ") + adKindName(kind) + " " + unitId);
}

// A fixed value wins, then the sequence, then the generator. The sequence {0.1, 0.5} gives 0.1,
// 0.5, 0.1 and so on.
double FakeRandom::next() {
  ++draws;
  if (hasFixed_) return fixed_;
  if (!seq_.empty()) {
    double r = seq_[pos_ % seq_.size()];
    ++pos_;
    return r;
  }
  // splitmix64
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The shift leaves 53 bits, as many as a double holds exactly; dividing by 2^53 keeps the result
  // in [0, 1).
  return double(z >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace platform
