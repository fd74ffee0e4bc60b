// What room 10's props share: the current room reached through the shell's
// bgClip by member name, presses wired once per owner, objects offered to
// the room's addfun.
#pragma once

#include <functional>
#include <string>

#include "engine/room.h"
#include "stage/clip.h"

namespace rooms::props {

// The shell's current room, or an inert clip while there is none.
stage::Clip& room(const stage::Clip& prop);
bool roomFlag(const stage::Clip& prop, const std::string& name);
void setRoomFlag(const stage::Clip& prop, const std::string& name);
// The current room shows a view by label (its set-up runs).
void showView(const stage::Clip& prop, const std::string& label);
// Gives a child the hand cursor and a press handler (once per owner and key).
void onPress(stage::Clip& child, const void* owner, const std::string& key,
             std::function<void()> fn);
// Offers `objectK` to the room's addfun; hides it when item K is taken.
void offer(stage::Clip& prop, int item);
// A far copy: hides `objectK` when item K is taken; offers nothing.
void hideTaken(stage::Clip& prop, int item);

}  // namespace rooms::props
