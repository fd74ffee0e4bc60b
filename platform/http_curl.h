// The real HTTP service: libcurl's multi interface, driven by poll() on the
// game thread. Nothing here blocks and no thread of ours runs; answers reach
// their callbacks only from poll().
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/services.h"

namespace platform {

class CurlHttp : public Http {
 public:
  // A body larger than this ends the transfer with an error, so that a
  // misbehaving server cannot exhaust memory.
  static constexpr size_t kDefaultMaxBody = size_t(64) << 20;

  explicit CurlHttp(size_t maxBody = kDefaultMaxBody);
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  // Only http:// and https:// addresses; anything else fails on the next
  // poll() like a refused connection. Redirects are followed (a few, and only
  // to http or https). No time-out of our own, no retry, no cache.
  int get(const std::string& url, Done done) override;
  // Stops the transfer at once; `done` never runs for it, even when its
  // answer has arrived in the same poll().
  void cancel(int request) override;
  // Moves every transfer on as far as it can without waiting, then runs the
  // callbacks of those that ended.
  void poll() override;

  size_t running() const { return requests_.size(); }

  // For a headless run, whose clock does not wait for the network: while
  // transfers run, each poll() first waits up to this long for network
  // activity. 0 (the default, and always in a window): poll() never waits.
  void setWaitPerPoll(int ms) { waitMs_ = ms > 0 ? ms : 0; }

  struct Request;  // one transfer (opaque)

 private:
  std::unique_ptr<Request> finishNow(int id);

  void* multi_ = nullptr;  // CURLM*
  size_t maxBody_;
  int waitMs_ = 0;
  int next_ = 1;
  std::map<int, std::unique_ptr<Request>> requests_;
  // Ended transfers whose callbacks have not run yet (within one poll()).
  std::map<int, std::unique_ptr<Request>> ended_;
};

}  // namespace platform
