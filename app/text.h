// Text for the window and the screenshots, in all 33 languages: fonts found
// through fontconfig, one fallback chain a script and the font picked per run
// of text by coverage; bidirectional order and line breaking by ICU; shaping
// by HarfBuzz; glyphs drawn by FreeType.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace app {

struct FontFace;

// One glyph placed on a line, in pixels from the line's left end and the
// layout's top.
struct PlacedGlyph {
  FontFace* face = nullptr;
  uint32_t gid = 0;
  uint32_t cluster = 0;  // the first UTF-16 unit of its characters in the paragraph
  float x = 0, y = 0;    // pen position on the baseline
};

struct TextLine {
  std::vector<PlacedGlyph> glyphs;
  float x = 0;      // left end, after alignment within the box
  float width = 0;  // advance width
  float top = 0, baseline = 0, height = 0;
};

enum class TextAlign { Left, Center, Right };

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // all lines
  float left = 0;    // leftmost line end (alignment can make it > 0)
  int px = 0;
  // Code points no installed font shows (would be missing-glyph boxes).
  std::vector<char32_t> missing;
  bool empty() const { return lines.empty(); }
};

// Grey-level glyph image.
struct GlyphBitmap {
  int w = 0, h = 0, left = 0, top = 0;
  std::vector<uint8_t> pixels;
};

class TextEngine {
 public:
  // Families tried for each kind of script, best first. Fontconfig finds
  // them; a family that is not installed is skipped. Text no family of its
  // chain covers goes to any installed font fontconfig finds for it.
  struct Chains {
    std::vector<std::string> latin;  // also Greek, Cyrillic, digits, punctuation
    std::vector<std::string> arabic, hebrew, devanagari, thai;
    std::vector<std::string> cjkSC, cjkJP, cjkKR;
    static Chains defaults();
  };

  explicit TextEngine(Chains chains = Chains::defaults());
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // The engine the program shares (fonts are loaded once a process).
  static TextEngine& shared();

  // Lays out UTF-8 text at a pixel size; maxWidth > 0 wraps the lines to it
  // and aligns them within it ("\n" always breaks). A word wider than the
  // box is broken between its letters, or, with keepWords, left whole to
  // overhang. Right-to-left scripts come out right to left.
  TextLayout layout(std::string_view utf8, int px, bool bold, float maxWidth = 0,
                    TextAlign align = TextAlign::Left, bool keepWords = false);

  // White text on transparent (ARGB8888) covering the layout's ink; null when
  // nothing shows. The origin is where the surface's top-left pixel lies in
  // the layout's coordinates. The caller frees the surface.
  SDL_Surface* render(const TextLayout& layout, int* originX = nullptr, int* originY = nullptr);

  // Code points of the text that no installed font can show.
  std::vector<char32_t> missingGlyphs(std::string_view utf8, bool bold = false);

  // False when fontconfig found no font at all.
  bool hasFonts();
  // The file of the font that shows a code point in regular weight ("" if
  // none), and the glyph it has for it alone (0: none).
  std::string fontFileFor(char32_t cp);
  uint32_t glyphFor(char32_t cp);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// UTF-8 helpers shared with the tests.
std::u32string utf8ToUtf32(std::string_view s);

}  // namespace app
