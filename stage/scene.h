// Scene files: each clip design's frames, labels, children per frame span and
// placeholder look, kept as data beside the code that gives the design its
// behaviour.
//
// Format, one directive a line, '#' starts a comment line:
//   design NAME [frames=N] [play=1]
//   look [frames=A-B] key=value ...        (no frames: the base look)
//   label FRAME NAME
//   child NAME [design=D] [kind=clip|text|checkbox] [frames=all|A|A-B] key=value ...
//   end
// Child keys: x y w h sx sy rot alpha visible hand mouse children, look keys
// (shape fill line caption csize ccolor anchor), text keys (text size color
// align bold), label (a check box's label).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace stage {

enum class Shape { None, Rect, Ellipse, Hotspot };
enum class Anchor { Center, TopLeft };
enum class Align { Left, Center, Right };
enum class Kind { Clip, Text, CheckBox };

struct Look {
  Shape shape = Shape::None;
  double w = 0, h = 0;
  Anchor anchor = Anchor::Center;
  uint32_t fill = 0x808080;
  std::optional<uint32_t> line;
  std::string caption;
  double captionSize = 18;
  uint32_t captionColor = 0xFFFFFF;
};

// Instance-level changes to a design's look (size, caption ...).
struct LookPatch {
  std::optional<Shape> shape;
  std::optional<double> w, h;
  std::optional<Anchor> anchor;
  std::optional<uint32_t> fill, line;
  std::optional<std::string> caption;
  std::optional<double> captionSize;
  std::optional<uint32_t> captionColor;
  bool empty() const;
  void applyTo(Look& look) const;
};

struct TextStyle {
  std::string text;
  double size = 20;
  uint32_t color = 0x000000;
  Align align = Align::Left;
  bool bold = false;
};

struct ChildSpec {
  std::string name;
  std::string design;  // empty: a plain clip with the inline look
  Kind kind = Kind::Clip;
  int first = 1, last = 1;  // frame span, inclusive
  double x = 0, y = 0, sx = 1, sy = 1, rot = 0, alpha = 1;
  bool visible = true;
  bool hand = false;
  bool mouse = true, mouseChildren = true;
  LookPatch look;
  TextStyle text;
  std::string checkLabel;
  int line = 0;  // where it was written, for messages
};

struct Design {
  std::string name;
  std::string file;
  int line = 0;
  int frames = 1;
  bool autoplay = false;
  Look look;                       // base look
  std::map<int, Look> frameLooks;  // per-frame overrides of the base look
  std::map<std::string, int> labels;
  std::map<int, std::string> frameLabels;
  std::vector<ChildSpec> children;

  const Look& lookAt(int frame) const;
  std::optional<int> frameOf(const std::string& label) const;
};

class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SceneLibrary {
 public:
  // Parses one scene file; throws SceneError naming file, line and design.
  void parse(const std::string& file, const std::string& text);
  // Checks that every child's design exists; throws SceneError naming the
  // file, design, frame and child of the first fault.
  void validate() const;

  const Design* find(const std::string& name) const;
  std::vector<std::string> names() const;

  // Every fault at once, as validate() would name them.
  std::vector<std::string> problems() const;
  // Children that would have their design hold itself, at any depth: such a
  // clip could never be made. Each is named in `problems` and left out.
  void leaveOutSelfHolding(std::vector<std::string>& problems);

  // All scene files built into the program. A faulty file or child is named
  // in `problems` and left out (an unknown design shows as a captioned
  // stand-in), so one bad scene never stops the game.
  void loadEmbedded(std::vector<std::string>& problems);

 private:
  struct Loop {
    std::string design;
    size_t child;  // index in the design's children
    std::string what;
  };
  std::vector<Loop> selfHolding() const;

  std::map<std::string, Design> designs_;
};

}  // namespace stage
