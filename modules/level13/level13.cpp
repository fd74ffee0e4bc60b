// Room 13, "the signal room": a code module that the game fetches, verifies
// and loads at run time. Three lamps must be lit in the order written on the
// wall; that unlocks the door, and tapping the open door leaves the room.
//
// It uses the shell as a built-in room does, reaching it from its place in the
// stage: level 13's timer, scoreFunc13, incFunc, interAdFun, options and the
// "escapepage" screen. Its clips are made in code (plain clips with captions),
// so the module brings no scene of its own.
#include <array>
#include <memory>
#include <string>

#include "platform/module_loader.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace {

using stage::Clip;
using stage::ClipPtr;

constexpr int kLevel = 13;
constexpr std::array<int, 3> kOrder = {2, 3, 1};  // what the wall says
constexpr uint32_t kLampOff = 0x37474f, kLampOn = 0xffd54f;
constexpr uint32_t kDoorShut = 0x5d4037, kDoorOpen = 0x2e7d32;

ClipPtr box(stage::Stage& st, Clip& parent, const std::string& name, double x, double y, double w,
            double h, uint32_t fill, const std::string& caption, double csize = 22) {
  ClipPtr c = st.makePlain(stage::Kind::Clip, name);
  auto& look = c->lookPatch();
  look.shape = stage::Shape::Rect;
  look.w = w;
  look.h = h;
  look.fill = fill;
  look.line = 0xffffff;
  look.caption = caption;
  look.captionSize = csize;
  c->setPos(x, y);
  parent.addChild(c);
  return c;
}

std::string lampCaption(int n, bool on) {
  return "lamp " + std::to_string(n) + (on ? " (lit)" : " (dark)");
}

class SignalRoom {
 public:
  static ClipPtr make(stage::Stage& st) {
    ClipPtr room = st.makePlain(stage::Kind::Clip, "room13");
    auto& look = room->lookPatch();
    look.shape = stage::Shape::Rect;
    look.anchor = stage::Anchor::TopLeft;
    look.w = stage::kScreenW;
    look.h = stage::kScreenH;
    look.fill = 0x14212b;
    look.caption = "";
    std::weak_ptr<Clip> weak = room;

    box(st, *room, "title", 640, 60, 700, 60, 0x0d1a24, "Room 13 - the signal room", 30)
        ->setMouseEnabled(false);
    std::string order;
    for (int n : kOrder) order += (order.empty() ? "" : " - ") + std::to_string(n);
    box(st, *room, "wallnote", 640, 170, 620, 70, 0x4e342e, "scratched on the wall: " + order, 24)
        ->setMouseEnabled(false);
    room->set("lit", 0);  // lamps lit in the right order so far
    room->setFlag("open1", false);
    room->setFlag("done1", false);

    for (int n = 1; n <= 3; ++n) {
      ClipPtr lamp = box(st, *room, "lamp" + std::to_string(n), 280 + 240 * (n - 1), 380, 180, 120,
                         kLampOff, lampCaption(n, false));
      lamp->setHandCursor(true);
      lamp->on(stage::Ev::Press, room.get(), "lamp",
               [weak, n](stage::PointerEvent&) { pressLamp(weak.lock(), n); });
    }
    ClipPtr door = box(st, *room, "door1", 1040, 400, 200, 320, kDoorShut, "door (locked)");
    door->setHandCursor(true);
    door->on(stage::Ev::Press, room.get(), "door",
             [weak](stage::PointerEvent&) { pressDoor(weak.lock()); });

    // The room's timer starts when it first shows, once it stands in the
    // game screen; the interval belongs to the room and dies with it.
    room->after(0, [weak] {
      auto r = weak.lock();
      if (auto* main = r ? shell::Main::find(r->stage()) : nullptr)
        main->startLevelTimer(kLevel, *r);
    });
    return room;
  }

 private:
  static void setLamp(Clip& room, int n, bool on) {
    Clip& lamp = room.at("lamp" + std::to_string(n));
    lamp.lookPatch().fill = on ? kLampOn : kLampOff;
    lamp.lookPatch().captionColor = on ? 0x212121 : 0xffffff;  // dark on the bright lamp
    lamp.setCaption(lampCaption(n, on));
  }

  static void pressLamp(const ClipPtr& room, int n) {
    if (!room || room->flag("open1")) return;
    int lit = int(room->get("lit").asNumber());
    // Every lamp lit: the door is about to give, and a press changes nothing.
    if (lit < 0 || size_t(lit) >= kOrder.size()) return;
    if (kOrder[size_t(lit)] != n) {
      // A wrong lamp puts every lamp out: start the order again.
      for (int k = 1; k <= 3; ++k) setLamp(*room, k, false);
      room->set("lit", 0);
      return;
    }
    setLamp(*room, n, true);
    room->set("lit", ++lit);
    if (lit < int(kOrder.size())) return;
    if (auto* main = shell::Main::find(room->stage())) main->interAdFun();
    // The lock gives after a moment, like the built-in rooms' puzzles.
    std::weak_ptr<Clip> weak = room;
    room->after(200, [weak] {
      auto r = weak.lock();
      if (!r) return;
      r->setFlag("open1");
      Clip& door = r->at("door1");
      door.lookPatch().fill = kDoorOpen;
      door.setCaption("door (open) - tap to leave");
    });
  }

  static void pressDoor(const ClipPtr& room) {
    auto* main = room ? shell::Main::find(room->stage()) : nullptr;
    if (!main || !room->flag("open1") || room->flag("done1")) return;
    room->setFlag("done1");
    // The order every room keeps: options away, score, save, then the screen.
    main->options().setVisible(false);
    main->scoreFunc(kLevel);  // scoreFunc13: stops the timer, sets gameScore13
    main->incFunc();
    std::weak_ptr<Clip> weak = room;
    room->after(500, [weak] {
      auto r = weak.lock();
      if (auto* m = r ? shell::Main::find(r->stage()) : nullptr) m->showScreen("escapepage");
    });
  }
};

ClipPtr makeRoom(stage::Stage& st) { return SignalRoom::make(st); }

}  // namespace

VM_MODULE_ENTRY() {
  static const platform::ModuleEntry entry{platform::kModuleInterfaceVersion, &makeRoom};
  return &entry;
}
