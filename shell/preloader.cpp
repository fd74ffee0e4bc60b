#include "shell/preloader.h"

#include <cmath>

#include "shell/main.h"
#include "stage/resources.h"
#include "stage/stage.h"

namespace shell {

VM_DESIGN(PreloaderClass, "PreloaderClass");

namespace {

// Everything the game needs is built into the program, so all of it counts
// as loaded from the first frame on.
int loadedPercent() {
  double total = 0, loaded = 0;
  for (auto& r : stage::resources()) {
    total += double(r.data.size());
    loaded += double(r.data.size());
  }
  if (total <= 0) return 100;
  return static_cast<int>(std::lround(loaded / total * 100));
}

}  // namespace

void PreloaderClass::init() {
  stage().onEnterFrame(this, "count", [this] { step(); });
}

void PreloaderClass::step() {
  txtPerct_ = loadedPercent();
  if (txtPerct_ > loadedval_) loadedval_ += 1;
  if (loadedval_ == 100 && txtPerct_ >= 100 && !loadingVar_) {
    loadingVar_ = true;
    stage().offEnterFrame(this, "count");
    after(1000, [this] {
      // The pass-through frame plays on into the main menu at the next frame.
      if (Main* m = Main::find(stage())) m->gotoAndPlay(kPassFrame);
    });
  }
}

std::optional<stage::Value> PreloaderClass::member(const std::string& name) const {
  if (name == "loadedval") return stage::Value(loadedval_);
  if (name == "txtPerct") return stage::Value(txtPerct_);
  if (name == "loadingVar") return stage::Value(loadingVar_);
  return Clip::member(name);
}

}  // namespace shell
