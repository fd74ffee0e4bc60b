// The shell tests' stand-in room: what a room does to the shell, no more.
#include "shell/main.h"
#include "stage/stage.h"

namespace {

class ShellFixtureRoom : public stage::Clip {
 public:
  void init() override {
    setFrameScript(1, [this] {
      auto& main = shell::Main::of(*this);
      main.ophide().setVisible(false);
      main.startLevelTimer(main.lev(), *this);
      at("exit_btn").on(stage::Ev::Press, this, "exit", [this](stage::PointerEvent&) {
        complete();
      });
      at("slow_btn").on(stage::Ev::Press, this, "slow", [this](stage::PointerEvent&) {
        after(1000, [this] { complete(); });
      });
      at("ad_btn").on(stage::Ev::Press, this, "ad",
                      [this](stage::PointerEvent&) { shell::Main::of(*this).interAdFun(); });
    });
  }

 private:
  // The completion order every room keeps: score, save, then the screen.
  void complete() {
    auto& main = shell::Main::of(*this);
    main.options().setVisible(false);
    int lev = main.lev();
    main.scoreFunc(lev);
    main.incFunc();
    after(500, [this] { shell::Main::of(*this).showScreen("escapepage"); });
  }
};

VM_DESIGN(ShellFixtureRoom, "shellFixtureRoom");

}  // namespace
