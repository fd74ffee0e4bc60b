/*
 * Gives a puzzle its reach into the shell's current background clip: flags, numbered removals, and
 * the move that follows a solution. The helpers look that clip up at the moment of the call and
 * store nothing, so a room change between two calls is picked up by itself.
 */
#include "engine/puzzle.h"

#include <cstdio>

#include "engine/room.h"
#include "shell/main.h"

namespace engine {

stage::Clip& Puzzle::room() const {
  if (auto* m = stage().rootAs<shell::Main>()) return m->bgClip();
  return stage().standIn();
}

bool Puzzle::roomFlag(const std::string& name) const { return !name.empty() && room().flag(name); }

void Puzzle::setRoomFlag(const std::string& name) {
  if (!name.empty()) room().setFlag(name);
}

void Puzzle::callRemoval(int k) {
  if (k <= 0) return;
  if (Room* r = Room::current(*this)) return r->freefun(k);
  std::fprintf(stderr, "vaultmere: %s: the current room runs no room engine; freefun%d not run\n",
               path().c_str(), k);
}

// Exactly one move is made: `own` wins over `view`, and `view` over `clip`. `frame` plays no part
// when a view label is given.
void Puzzle::moveOn(const Outcome& o) {
  if (o.own) return gotoAndStop(o.frame);
  stage::Clip& r = room();
  if (!o.view.empty()) {
    if (Room* er = dynamic_cast<Room*>(&r)) return er->showView(o.view);
    return r.gotoAndStop(o.view);
  }
  if (!o.clip.empty()) r.at_path(o.clip).gotoAndStop(o.frame);
}

void Puzzle::askAd() {
  if (auto* m = stage().rootAs<shell::Main>()) m->interAdFun();
}

void Puzzle::wire(stage::Clip& c, const std::string& key, stage::HandlerFn fn) {
  c.setHandCursor(true);
  c.on(stage::Ev::Press, this, key, std::move(fn));
}

void Puzzle::unwire(stage::Clip& c, const std::string& key) {
  c.off(stage::Ev::Press, this, key);
  c.setHandCursor(false);
}

}  // namespace engine
