// What room 7's props and puzzles use of the room: they reach the current
// room through the shell's bgClip and ask it by these calls, so that a prop
// made outside the room (a test of one design) finds an inert stand-in.
#pragma once

#include <string>

#include "stage/clip.h"

namespace level7 {

// The current room (the shell's bgClip), or an inert clip while there is none.
stage::Clip& room(const stage::Clip& any);
bool roomFlag(const stage::Clip& any, const std::string& name);
void setRoomFlag(const stage::Clip& any, const std::string& name);

// A pick-up `thingK` inside a prop: its press takes item K; hidden once taken.
void wirePickup(const stage::Clip& any, stage::Clip& pickup);
// A use target `hitstobjK`: its press uses the selected item on it.
void wireTarget(const stage::Clip& any, stage::Clip& target);
void showView(const stage::Clip& any, const std::string& label);
// The room's cover over the view while a prop animates.
void setCover(const stage::Clip& any, bool shown);
void setBack(const stage::Clip& any, bool shown);
// The frame of the picture inside item K's icon (1 when it is not there).
int face(const stage::Clip& any, int item);
void setFace(const stage::Clip& any, int item, int frame);
void removal(const stage::Clip& any, int k);
// The room's completion: options hidden, score, save, and 400 ms later the
// level-complete screen. Runs once per room object.
void complete(const stage::Clip& any);
void askAd(const stage::Clip& any);

// Wires a click handler on a child by name (a hotspot `zss1` ...).
void onClick(stage::Clip& owner, stage::Clip& control, const std::string& key,
             std::function<void()> fn);

}  // namespace level7
