// Room 2: sixteen items in a chain through a photo, a bag, a clock, four
// drawers behind two dial locks, a vacuum cleaner, a burning log under the
// mat, a window played on by five items, a cupboard behind a third lock and
// a box of rotating pieces that holds the exit's key.
#include "rooms/engines/block_engine.h"
#include "stage/stage.h"

namespace level2 {

using rooms::block::BlockRoom;
using rooms::block::Use;
using rooms::block::View;
using stage::Clip;
using stage::Ev;
using stage::PointerEvent;

namespace {

// The path is dotted, so a nested clip such as wind.mat_mc1 is reached through its parent; set the
// parent's frame first where the child belongs to that frame.
void frame(BlockRoom& r, const std::string& path, int f) { r.at_path(path).gotoAndStop(f); }

// Only hides: with the flag clear, the clip's visibility is left as it was.
void hideIf(BlockRoom& r, const std::string& path, const std::string& flag) {
  if (r.flag(flag)) r.at_path(path).setVisible(false);
}

// A hotspot of the view that shows another view.
void jump(BlockRoom& r, const std::string& hotspot, std::function<std::string()> label) {
  Clip& h = r.at_path(hotspot);
  h.setHandCursor(true);
  // The label is worked out at the press, not when the hotspot is wired, so a flag set in between
  // still changes where the press leads.
  h.on(Ev::Press, &r, hotspot,
       [&r, label = std::move(label)](PointerEvent&) { r.showView(label()); });
}

// A plain string picks this overload, since it can't be called as a function; the label is copied
// into the handler.
void jump(BlockRoom& r, const std::string& hotspot, const std::string& label) {
  jump(r, hotspot, [label] { return label; });
}

// Item k ties together the clip objectK and the flag nK: pickup(r, 8) wires object8 and hides it
// once n8 is set.
void pickup(BlockRoom& r, int k) {
  Clip& o = r.at("object" + std::to_string(k));
  r.wirePickup(o);
  hideIf(r, o.name(), "n" + std::to_string(k));
}

// The mat and its log as a view (or the window) shows them before the log
// has burnt: lifted once `a8`, each used target opaque.
void matBefore(BlockRoom& r, const std::string& mat) {
  // Works only between a8 and a10; before and after that the mat keeps the frame its caller gives
  // it. The mat moves to frame 2 before its log's children are addressed.
  if (!r.flag("a8") || r.flag("a10")) return;
  frame(r, mat, 2);
  if (r.flag("h5")) r.at_path(mat + ".log_mc.bom_mc").setAlpha(1);
  if (r.flag("h6")) r.at_path(mat + ".log_mc.thread_mc").setAlpha(1);
}

// The bar closes up, and the selection and its glows go.
void compact(BlockRoom& r) {
  r.move_inv();
  r.fillnull();
  r.fixed();
}

// Each set-up rebuilds its view's pictures from the room's flags alone, so a use or puzzle done
// elsewhere shows here too. Frame numbers belong to one view's clip: after h1, shoba takes frame 3
// in bg1 but 4 in page2.
std::vector<View> views() {
  std::vector<View> v;
  v.push_back({"bg1", "", [](BlockRoom& r) {
                 jump(r, "clk_hit", [&r] { return r.flag("a2") ? "clk_zoom1" : "clk_zoom"; });
                 jump(r, "door_hit", "page6");
                 hideIf(r, "object1", "n1");
                 if (r.flag("a1")) frame(r, "photo_mc", 6);
                 if (r.flag("h1")) frame(r, "shoba", 3);
                 // Flag a3 moves this same clip on to frame 3 further down, so that row has to
                 // stay after this one.
                 if (r.flag("a2")) frame(r, "clock1_mc", 2);
                 if (r.flag("a5")) frame(r, "dw4", 2);
                 if (r.flag("a4")) frame(r, "dw1", 2);
                 if (r.flag("a3")) frame(r, "clock1_mc", 3);
                 if (r.flag("a6")) frame(r, "dw2", 2);
                 if (r.flag("a7")) frame(r, "dw3", 4);
                 auto f = [&r](const char* a) { return r.flag(a); };
                 // The window's rows hand over to one another: each guard but the last tests that
                 // the next step is still undone. With a9, h7 and h8 set and a10 clear, frames 2
                 // and 6 are refused and 7 is shown. The mat is a child of the window, so its rows
                 // follow the window's frame.
                 if (f("a9") && !f("h7")) frame(r, "wind", 2);
                 if (f("h3")) frame(r, "wakum", 7);
                 if (f("h7") && !f("h8")) frame(r, "wind", 6);
                 if (f("h8") && !f("a10")) frame(r, "wind", 7);
                 matBefore(r, "wind.mat_mc1");
                 if (f("a10")) frame(r, "wind.mat_mc1", 3);
                 if (f("a10") && !f("h9")) frame(r, "wind", 8);
                 if (f("h9") && !f("h10")) frame(r, "wind", 9);
                 if (f("h10") && !f("h11")) frame(r, "wind", 10);
                 if (f("h11")) frame(r, "wind", 13);
                 if (f("a11")) frame(r, "up11", 2);
                 hideIf(r, "slf.object8", "n8");
                 hideIf(r, "slf.object12", "n12");
               }});
  v.push_back({"page4", "bg1", [](BlockRoom& r) {
                 if (r.flag("a11")) {
                   r.at("puz").setVisible(false);
                   frame(r, "up1", 2);
                 } else {
                   jump(r, "puz", "puzzle3");
                 }
               }});
  v.push_back({"puzzle3", "page4", {}});
  v.push_back({"page2", "bg1", [](BlockRoom& r) {
                 if (r.flag("h1")) frame(r, "shoba", 4);
               }});
  v.push_back({"page3", "bg1", [](BlockRoom& r) {
                 pickup(r, 1);
                 if (r.flag("a5")) frame(r, "dw4", 2);
                 if (r.flag("a7")) frame(r, "dw3", 4);
               }});
  v.push_back({"page1", "bg1", [](BlockRoom& r) {
                 if (r.flag("a1")) frame(r, "photo_mc", 6);
               }});
  v.push_back({"clk_zoom", "bg1", [](BlockRoom& r) { jump(r, "clock_mc", "clk_zoom1"); }});
  v.push_back({"clk_zoom1", "bg1", [](BlockRoom& r) {
                 // Just entering this view sets a2; from then on bg1's clock hotspot skips
                 // clk_zoom and leads straight here.
                 r.setFlag("a2");
                 // A turn of the nuts already made opens the clock even when
                 // its animation was cut short.
                 if (r.flag("a3") || r.flag("h2")) frame(r, "clock_mc1", 2);
               }});
  v.push_back({"page5", "bg1", [](BlockRoom& r) {
                 // A finished drawer loses its hotspot instead of getting a press handler, so its
                 // puzzle can't be entered again from here: with a4 set, draw1 is hidden and
                 // puzzle1 stays closed.
                 auto way = [&r](const char* hotspot, const char* done, const char* label) {
                   if (r.flag(done))
                     r.at(hotspot).setVisible(false);
                   else
                     jump(r, hotspot, label);
                 };
                 way("draw1", "a4", "puzzle1");
                 way("draw2", "a6", "puzzle2");
                 way("draw3", "a7", "key_draw");
                 if (r.flag("a5")) frame(r, "dw4", 2);
                 if (r.flag("a4")) frame(r, "dw1", 2);
                 if (r.flag("a6")) frame(r, "dw2", 2);
                 if (r.flag("a7")) frame(r, "dw3", 4);
                 matBefore(r, "mat_mc1");
                 if (r.flag("a10") && !r.flag("h9")) frame(r, "mat_mc1", 3);
               }});
  v.push_back({"puzzle1", "page5", {}});
  v.push_back({"puzzle2", "page5", {}});
  v.push_back({"key_draw", "page5", [](BlockRoom& r) {
                 // The shelf's use already made opens the drawer even when its
                 // animation was cut short.
                 if (r.flag("h4") && !r.flag("a7")) frame(r, "self1", 3);
               }});
  v.push_back({"page8", "bg1", [](BlockRoom& r) {
                 if (r.flag("a8")) frame(r, "mat_mc1", 2);
                 if (r.flag("a10") && r.find("mat_mc1")) frame(r, "mat_mc1", 3);
               }});
  v.push_back({"page9", "bg1", [](BlockRoom& r) {
                 auto f = [&r](const char* a) { return r.flag(a); };
                 // These are resting frames, while a use starts the window at an earlier one: hi7
                 // sends it to 3 but a rebuild after h7 shows 6, and hi10 sends it to 12 but a
                 // rebuild shows 14. Changing the clip's frames means changing both places.
                 if (f("a9") && !f("h7")) frame(r, "wind", 2);
                 if (f("h7") && !f("h8")) frame(r, "wind", 6);
                 if (f("h8") && !f("a10")) frame(r, "wind", 7);
                 if (f("h9") && !f("h10")) frame(r, "wind", 9);
                 if (f("h10") && !f("h11")) frame(r, "wind", 11);
                 if (f("h11")) frame(r, "wind", 14);
                 // Looked up only after the window has its frame, and skipped when that frame
                 // holds no mat.
                 if (r.findPath("wind.mat_mc1")) matBefore(r, "wind.mat_mc1");
                 if (f("a10") && !f("h9")) {
                   frame(r, "wind", 8);
                   frame(r, "wind.mat_mc1", 3);
                 }
               }});
  v.push_back({"page7", "bg1", [](BlockRoom& r) {
                 hideIf(r, "object8", "n8");
                 if (r.flag("h3")) frame(r, "wakecum", 7);
               }});
  v.push_back({"page6", "bg1", [](BlockRoom& r) {
                 pickup(r, 8);
                 pickup(r, 12);
                 jump(r, "door_mc", "door_zoom");
                 // The use of item 16 sets h12; after it the door's hotspot is hidden, so
                 // door_zoom can't be reached from here.
                 if (r.flag("h12")) {
                   r.at("door_mc").setVisible(false);
                   frame(r, "dr_mc", 4);
                 }
               }});
  v.push_back({"door_zoom", "page6", {}});
  v.push_back({"end", "", [](BlockRoom& r) { r.complete(); }});
  return v;
}

// An item out of the bar, as a use takes it.
void out(BlockRoom& r, int k) { r.takeOut(k); }

// The number in hiN is the item's place in useList, not the flag's number. Item 10 is eighth there
// and is used twice, so hi8 has two rows: the first sets h8, the second h10. From there on the
// flags run one ahead, hi10 setting h11 and hi11 setting h12.
std::vector<Use> uses() {
  // Keeps the bare pointer to the path, so pass string literals, which outlive the table.
  auto propFrame = [](const char* path, int f) {
    return [path, f](BlockRoom& r) { frame(r, path, f); };
  };
  // The common use: set the flag, take the item out, change the picture, then close up the bar,
  // which must come after the item has left it. row(7, 8, ...) sets h7 and takes out item 8.
  auto row = [](int h, int item, std::function<void(BlockRoom&)> then) {
    return [h, item, then](BlockRoom& r, Clip&) {
      r.setFlag("h" + std::to_string(h));
      out(r, item);
      then(r);
      compact(r);
    };
  };
  // True while the target is still see-through, that is, not yet used; the use sets its alpha to
  // 1, which refuses a second one.
  auto opaque = [](BlockRoom&, Clip& t) { return t.alpha() < 1; };
  return {
      {"hi1", "page2", "", {}, row(1, 1, propFrame("shoba", 2))},
      {"hi2", "clk_zoom1", "clock_mc11",
       [](BlockRoom&, Clip& t) {
         // Accepts the item only while the nuts are at frame 1; the use moves them to 2. A target
         // without nuts refuses it.
         Clip* nuts = t.find("nuts");
         return nuts && nuts->currentFrame() == 1;
       },
       row(2, 5, propFrame("clock_mc1.clock_mc11.nuts", 2))},
      {"hi3", "page7", "wakcum", {}, row(3, 7, propFrame("wakecum", 2))},
      {"hi4", "key_draw", "self", {}, row(4, 9, propFrame("self1", 2))},
      {"hi5", "page8", "bom_mc", opaque,
       [](BlockRoom& r, Clip& t) {
         r.setFlag("h5");
         out(r, 6);
         t.setAlpha(1);
         compact(r);
       }},
      {"hi6", "page8", "thread_mc",
       [opaque](BlockRoom& r, Clip& t) { return r.flag("h5") && opaque(r, t); },
       [](BlockRoom& r, Clip& t) {
         // Comes after h5 only, so item 6 is always placed before item 3.
         r.setFlag("h6");
         out(r, 3);
         t.setAlpha(1);
         compact(r);
       }},
      {"hi7", "page9", "windd", {}, row(7, 8, propFrame("wind", 3))},
      {"hi8", "page9", "sun_light", [](BlockRoom& r, Clip&) { return r.flag("h6"); },
       [](BlockRoom& r, Clip&) {
         // Written out because row() would take the item away; the handle1 row removes item 10
         // later.
         r.setFlag("h8");
         r.icon(10).setAlpha(1);  // item 10 is kept for the handle
         frame(r, "wind", 7);
         compact(r);
       }},
      {"hi9", "page9", "handle", {}, row(9, 11, propFrame("wind", 9))},
      {"hi8", "page9", "handle1", {}, row(10, 10, propFrame("wind", 10))},
      {"hi10", "page9", "paper", {}, row(11, 13, propFrame("wind", 12))},
      {"hi11",
       "door_zoom",
       "key",
       {},
       [](BlockRoom& r, Clip&) {
         r.fillnull();
         r.setFlag("h12");
         out(r, 16);
         frame(r, "fin_door", 2);
         r.interAd();
         r.move_inv();
       }},
  };
}

rooms::block::Values roomValues() {
  rooms::block::Values v;
  v.level = 2;
  v.items = 16;
  v.useList = {1, 5, 7, 9, 6, 3, 8, 10, 11, 13, 16};
  v.panels = {
      {2, "n6", ""}, {4, "n7", ""}, {12, "n13", "book"}, {14, "n15", ""}, {15, "n16", "box"}};
  for (int k = 1; k <= 9; ++k) v.zoom.push_back("page" + std::to_string(k));
  v.views = views();
  v.uses = uses();
  v.notes = {{2, "p1"}, {4, "p2"}, {14, "p3"}};
  v.takeOuts = {{13, 12, "e1"}, {16, 15, "e2"}};
  // Covers h12, the highest number the uses set; the n flags read above are not in this list.
  for (int k = 1; k <= 12; ++k) {
    v.flags.push_back("a" + std::to_string(k));
    v.flags.push_back("h" + std::to_string(k));
  }
  v.escapeDelay = 400;
  return v;
}

}  // namespace

class Level2 : public BlockRoom {
 public:
  // The tables' functions receive the room as an argument and hold no pointer to it, so they can
  // be built before the base class exists.
  Level2() : BlockRoom(roomValues()) {}
};
VM_DESIGN(Level2, "level2");

}  // namespace level2
