// Our own ad layer, standing in for an advertising network that cannot be
// reached from here. It draws in the stage's overlay, above the game: a
// 320x50 banner at the bottom centre, and full-screen interstitials and
// rewarded videos that the player closes. An ad becomes ready a short while
// after a load is asked for, and a shown ad is used up.
#pragma once

#include <array>
#include <string>

#include "platform/services.h"

namespace stage {
class Clip;
class Stage;
}  // namespace stage

namespace platform {

class StandInAds : public Ads {
 public:
  static constexpr int kReadyAfterMs = 3000;
  explicit StandInAds(int readyAfterMs = kReadyAfterMs) : readyAfterMs_(readyAfterMs) {}

  // The stage to draw on; until then loads never finish and shows do nothing.
  // The device's back key closes a full-screen ad, as an ad network's own
  // screen does, so that what the game shows for the key is not left under it.
  void attach(stage::Stage& st);

  void configure(const std::string& appId) override { appId_ = appId; }
  bool ready(AdKind kind) const override;
  void show(AdKind kind) override;
  void load(AdKind kind, const std::string& unitId) override;

  const std::string& appId() const { return appId_; }
  // What the layer shows now (null: nothing of that kind).
  stage::Clip* onScreen(AdKind kind) const;

 private:
  struct Slot {
    bool loading = false;
    bool ready = false;
    std::string unit;
  };
  Slot& slot(AdKind k) { return slots_[size_t(k)]; }
  const Slot& slot(AdKind k) const { return slots_[size_t(k)]; }
  void drawBanner();
  void drawFullScreen(AdKind kind);
  void closeFullScreen();

  int readyAfterMs_;
  stage::Stage* stage_ = nullptr;
  std::string appId_;
  std::array<Slot, 3> slots_;
};

}  // namespace platform
