// The scene reader, fed any scene file: it reads it or names its fault, and
// every design it keeps can be made, shown on each frame, measured and hit.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"
#include "stage/scene.h"
#include "stage/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  stage::SceneLibrary scenes;
  try {
    scenes.parse("fuzz.scene", std::string(reinterpret_cast<const char*>(data), size));
  } catch (const stage::SceneError&) {
    return 0;
  }
  // What the game does with a scene file it reads: faults named, loops left out.
  std::vector<std::string> problems;
  scenes.leaveOutSelfHolding(problems);
  // No behaviour classes: the scene alone decides what is made.
  stage::Registry none;
  platform::Services services;
  stage::Stage st(scenes, services, none);
  int made = 0;
  for (auto& name : scenes.names()) {
    if (++made > 16) break;
    stage::ClipPtr c = st.make(name);
    const int frames = std::min(c->totalFrames(), 40);
    for (int f = 1; f <= frames; ++f) {
      c->gotoAndStop(f);
      c->bounds();
      st.hitTest(640, 360);
    }
    c->play();
    st.frames(3);
  }
  return 0;
}
