// The loading screen's count: one step a displayed frame up to the loaded
// percentage, then a second's pause before the main menu.
#pragma once

#include "stage/clip.h"

namespace shell {

class PreloaderClass : public stage::Clip {
 public:
  void init() override;
  std::optional<stage::Value> member(const std::string& name) const override;

  double loadedval() const { return loadedval_; }
  int txtPerct() const { return txtPerct_; }
  bool loadingVar() const { return loadingVar_; }

 private:
  void step();
  double loadedval_ = 0;
  int txtPerct_ = 0;
  bool loadingVar_ = false;
};

}  // namespace shell
