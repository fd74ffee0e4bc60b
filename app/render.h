// Draws the display tree with placeholder art from each clip's look: shapes,
// outlines, captions, hotspots, glows, text fields and check boxes, under
// the full transform and alpha of the tree, stretched from the authored
// screen to the target.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "stage/geometry.h"
#include "stage/scene.h"

namespace stage {
class Stage;
class Clip;
}  // namespace stage

namespace app {

class TextEngine;
struct TextLayout;
enum class TextAlign;

// One drawing call as the renderer made it; the benchmark replays them.
struct DrawOp {
  enum Type { Fill, Copy, Geometry } type = Fill;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_Color color{255, 255, 255, 255};
  SDL_FRect dst{};
  SDL_Texture* tex = nullptr;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
};

// Where the renderer lays out one clip's text (its caption, or a text
// field's text), in the clip's own space.
struct PlacedText {
  std::string text;
  std::vector<stage::Rect> lines;  // each line: its advance width by its line height
  stage::Rect box;                 // all the lines
  // The shape the text is laid out in (a look's box, a text field's own
  // box); none for a caption without a size.
  std::optional<stage::Rect> frame;
  bool ellipse = false;  // that shape is an ellipse
};

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, TextEngine& text);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the target and draws the stage's root, then its overlay, with the
  // authored screen stretched to outW x outH pixels.
  void draw(stage::Stage& st, int outW, int outH);

  // Draws one subtree with a given transform (to target pixels) and alpha.
  void drawClip(const stage::Clip& c, const stage::Matrix& parent, double parentAlpha);

  // For tests: leave every text out.
  void setDrawText(bool on) { drawText_ = on; }
  // Records every drawing call made from now on (null: stop).
  void setRecorder(std::vector<DrawOp>* ops) { record_ = ops; }
  size_t cachedTexts() const { return texts_.size(); }

  // Authored screen to target pixels.
  static stage::Matrix view(int outW, int outH);

  // What a draw would show, without drawing: every clip drawn, in paint
  // order, with its transform to the authored screen and its alpha; and
  // where a clip's text lies as drawing lays it out. For checks of what a
  // player can read.
  struct Painted {
    const stage::Clip* clip = nullptr;
    stage::Matrix m;
    double alpha = 1;
  };
  static std::vector<Painted> paintOrder(const stage::Stage& st);
  // The layout is asked of `layout`: TextEngine::layout, kept by the caller.
  using LayoutFn = std::function<const TextLayout&(
      const std::string&, int px, bool bold, float maxWidth, TextAlign align, bool keepWords)>;
  static std::optional<PlacedText> placeText(const stage::Clip& c, const stage::Matrix& m,
                                             const LayoutFn& layout);

 private:
  struct CachedText {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0, ox = 0, oy = 0;
    float width = 0, height = 0;
    int64_t lastFrame = 0;
  };
  struct Placement {
    double x = 0, y = 0;  // local: left end of the box, top (or vertical centre)
    double wrap = 0;      // local box width to wrap in; 0: no wrapping
    bool vcenter = false;
    bool centreOnX = false;  // unwrapped text centred on x
    bool keepWords = false;  // captions: a long word overhangs rather than breaks
    bool shadow = false;     // captions: a one-pixel shadow of a contrasting colour
  };

  // The transform and alpha a clip is drawn with; false when neither it
  // nor anything under it is drawn.
  static bool drawnAs(const stage::Clip& c, const stage::Matrix& parent, double parentAlpha,
                      stage::Matrix& m, double& a);
  static void paintInto(const stage::Clip& c, const stage::Matrix& parent, double parentAlpha,
                        std::vector<Painted>& out);
  // Where drawLook puts a look's caption and drawTextField a field's text.
  static Placement captionPlacement(const stage::Look& l);
  static Placement fieldPlacement(const stage::Rect& own);
  // Pixel size, local units per pixel and wrap width in pixels of a text
  // drawn under a transform.
  struct Raster {
    int px = 0;
    double f = 0;
    int wrapPx = 0;
  };
  static std::optional<Raster> raster(double size, const stage::Matrix& m, const Placement& at);

  void drawLook(const stage::Clip& c, const stage::Look& look, const stage::Matrix& m, double a);
  void drawGlow(const stage::Clip& c, const stage::Matrix& m, double a);
  void drawCheckBox(const stage::Clip& c, const stage::Matrix& m, double a);
  void drawTextField(const stage::Clip& c, const stage::Matrix& m, double a);
  void text(const std::string& s, double size, bool bold, uint32_t rgb, TextAlign align,
            const Placement& at, const stage::Matrix& m, double a);
  const CachedText* cached(const std::string& s, int px, bool bold, int wrapPx, TextAlign align,
                           bool keepWords);

  void fillRect(const stage::Rect& r, const stage::Matrix& m, uint32_t rgb, double a);
  void strokeRect(const stage::Rect& r, const stage::Matrix& m, uint32_t rgb, double a, double px);
  void fillEllipse(const stage::Rect& r, const stage::Matrix& m, uint32_t rgb, double a);
  void strokeEllipse(const stage::Rect& r, const stage::Matrix& m, uint32_t rgb, double a,
                     double px);
  void segment(stage::Point p, stage::Point q, double width, const stage::Matrix& m, uint32_t rgb,
               double a);
  bool offTarget(const stage::Rect& local, const stage::Matrix& m) const;

  // The SDL calls, recorded when asked.
  void fill(const SDL_FRect& d, SDL_Color c);
  void copy(SDL_Texture* t, const SDL_FRect& d, SDL_Color mod, SDL_RendererFlip flip);
  void geometry(SDL_Texture* t, std::vector<SDL_Vertex>& v, std::vector<int>& idx, bool blend);

  SDL_Renderer* r_;
  TextEngine& textEngine_;
  bool drawText_ = true;
  std::vector<DrawOp>* record_ = nullptr;
  std::unordered_map<std::string, CachedText> texts_;
  int64_t frame_ = 0;
  int outW_ = 0, outH_ = 0;
  double viewScale_ = 1;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> idx_;
};

// Whether the pointer at a screen point is over something that shows the
// hand cursor (it, or a parent of it, has it set).
bool handCursorAt(const stage::Stage& st, stage::Point p);

}  // namespace app
