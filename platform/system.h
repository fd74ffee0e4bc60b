// Real services that need no window: the browser opener, the random source
// and SHA-256.
#pragma once

#include <random>
#include <vector>

#include "platform/services.h"

namespace platform {

// Opens links with the desktop's opener, started with an argument vector
// (never through a shell), so a link cannot run commands.
class DesktopBrowser : public Browser {
 public:
  ~DesktopBrowser() override;
  void open(const std::string& url) override;

 private:
  void reap();
  std::vector<int> children_;
};

class SystemRandom : public Random {
 public:
  SystemRandom();
  double next() override;

 private:
  std::mt19937_64 gen_;
};

}  // namespace platform
