// Rooms whose own code has not landed yet: a clip made by its class name,
// showing a caption that names the room. When a room lands, delete its line
// below and its design in placeholders.scene.
#include <string>

#include "stage/stage.h"

namespace rooms {

template <int N>
class PlaceholderRoom : public stage::Clip {
 public:
  void init() override {
    auto art = stage().make("placeholderRoom", "art");
    art->at("caption").setCaption("level " + std::to_string(N) + " (room not built yet)");
    addChild(art);
  }
};

}  // namespace rooms
