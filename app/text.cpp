/*
 * Turns UTF-8 text into placed glyphs and then into a white surface whose alpha is the ink. For
 * each paragraph, layout has itemize choose direction, script and font per unit, measure shape the
 * runs for their widths, wrap pick the line ends, and layLine shape each line again in visual
 * order; render then draws the result from a glyph cache. The shaping buffer and the bidi objects
 * are shared by all calls on one engine, so these must not overlap. Glyphs point to faces the
 * engine owns, so a layout must not outlive it.
 */
#include "app/text.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <hb.h>
#include <strings.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

namespace app {

// Each sequence's lead byte gives its length and top bits, and every further byte adds six: E2 82
// AC goes 0x02, 0x82, 0x20AC. A byte that can't start a sequence becomes U+FFFD.
std::u32string utf8ToUtf32(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int n;
    if (c < 0x80)
      cp = c, n = 1;
    else if ((c >> 5) == 6)
      cp = c & 0x1F, n = 2;
    else if ((c >> 4) == 14)
      cp = c & 0x0F, n = 3;
    else if ((c >> 3) == 30)
      cp = c & 0x07, n = 4;
    else {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    if (i + size_t(n) > s.size()) {
      out += U'\uFFFD';
      break;
    }
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((d >> 6) != 2) ok = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    out += ok ? cp : U'\uFFFD';
    // After a bad continuation byte only the lead byte is skipped, so the next byte is decoded
    // afresh: C3 41 gives U+FFFD and then A.
    i += ok ? size_t(n) : 1;
  }
  return out;
}

// One face of a font file, opened in FreeType for coverage and bitmaps and in HarfBuzz for
// shaping; both use the font's own glyph numbers, so what HarfBuzz returns can be loaded through
// ft. ftPx is the size last set on ft, and id, from 1 up, tells faces apart in the glyph cache.
struct FontFace {
  int id = 0;
  std::string file;
  int index = 0;
  std::string family;
  bool synthBold = false;
  FT_Face ft = nullptr;
  hb_blob_t* blob = nullptr;
  hb_face_t* hbFace = nullptr;
  hb_font_t* hb = nullptr;
  int ftPx = 0;
  bool covers(char32_t c) const { return FT_Get_Char_Index(ft, c) != 0; }
};

namespace {

// chainName's table follows this order, and chainFaces takes everything from kCjkSC on as CJK, so
// a new chain has to respect both.
enum Chain { kLatin, kArabic, kHebrew, kDevanagari, kThai, kCjkSC, kCjkJP, kCjkKR, kChains };

const char* chainName(int c) {
  static const char* names[] = {"Latin", "Arabic",  "Hebrew",   "Devanagari",
                                "Thai",  "Chinese", "Japanese", "Korean"};
  return names[c];
}

bool isKana(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
         (c >= 0xFF66 && c <= 0xFF9F);
}
bool isHangul(char32_t c) {
  return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
         (c >= 0x3130 && c <= 0x318F);
}
bool isPersianLetter(char32_t c) {
  return c == 0x067E || c == 0x0686 || c == 0x0698 || c == 0x06AF || c == 0x06A9 || c == 0x06CC;
}

// One paragraph in UTF-16 with what each unit needs.
struct Para {
  std::vector<UChar> text;
  std::vector<UBiDiLevel> level;
  std::vector<hb_script_t> script;
  std::vector<int> chain;
  std::vector<FontFace*> font;
  std::vector<float> adv;  // advance of the cluster starting at a unit
  int cjk = kCjkSC;
  bool persian = false;
};

struct Run {
  int start, end;  // UTF-16 units, logical
};

}  // namespace

TextEngine::Chains TextEngine::Chains::defaults() {
  Chains c;
  c.latin = {"Noto Sans", "Noto Sans UI", "DejaVu Sans", "Liberation Sans"};
  c.arabic = {"Noto Sans Arabic", "Noto Sans Arabic UI", "Noto Naskh Arabic", "DejaVu Sans"};
  c.hebrew = {"Noto Sans Hebrew", "Noto Serif Hebrew", "DejaVu Sans"};
  c.devanagari = {"Noto Sans Devanagari", "Noto Sans Devanagari UI", "Noto Serif Devanagari"};
  c.thai = {"Noto Sans Thai", "Noto Sans Thai UI", "Noto Looped Thai", "Noto Serif Thai"};
  c.cjkSC = {"Noto Sans CJK SC", "Noto Serif CJK SC", "WenQuanYi Zen Hei", "Droid Sans Fallback"};
  c.cjkJP = {"Noto Sans CJK JP", "Noto Serif CJK JP", "Noto Sans CJK SC", "Droid Sans Fallback"};
  c.cjkKR = {"Noto Sans CJK KR", "Noto Serif CJK KR", "Noto Sans CJK SC", "Droid Sans Fallback"};
  return c;
}

struct TextEngine::Impl {
  Chains chains;
  FT_Library ft = nullptr;
  FcConfig* fc = nullptr;
  bool fcTried = false;
  // Owns every face. synthBold is part of the key because one file can serve both plain and
  // emboldened, and a null marks a file that could not be read, so it is not tried again.
  std::map<std::tuple<std::string, int, bool>, std::unique_ptr<FontFace>> faces;
  std::map<std::pair<int, bool>, std::vector<FontFace*>> resolved;
  std::unordered_map<uint64_t, FontFace*> fallback;  // (code point, bold)
  std::set<std::string> said;
  std::unordered_map<uint64_t, GlyphBitmap> glyphs;
  hb_buffer_t* buf = nullptr;
  UBiDi* para = nullptr;
  UBiDi* line = nullptr;
  bool anyFont = true;

  explicit Impl(Chains c) : chains(std::move(c)) {
    if (FT_Init_FreeType(&ft) != 0) {
      ft = nullptr;
      say("freetype", "vaultmere: cannot start FreeType; texts are not shown");
    }
    buf = hb_buffer_create();
    para = ubidi_open();
    line = ubidi_open();
  }

  ~Impl() {
    glyphs.clear();
    // FT_Done_FreeType destroys the faces still open in it, so each face is closed here first;
    // afterwards its pointer would be dead.
    for (auto& [k, f] : faces) {
      if (!f) continue;  // a file that could not be read
      if (f->hb) hb_font_destroy(f->hb);
      if (f->hbFace) hb_face_destroy(f->hbFace);
      if (f->blob) hb_blob_destroy(f->blob);
      if (f->ft) FT_Done_Face(f->ft);
    }
    faces.clear();
    if (buf) hb_buffer_destroy(buf);
    if (para) ubidi_close(para);
    if (line) ubidi_close(line);
    if (ft) FT_Done_FreeType(ft);
    if (fc) FcConfigDestroy(fc);
  }

  void say(const std::string& key, const std::string& text) {
    if (said.insert(key).second) std::fprintf(stderr, "%s\n", text.c_str());
  }

  FcConfig* config() {
    if (!fcTried) {
      fcTried = true;
      fc = FcInitLoadConfigAndFonts();
      if (!fc) say("fontconfig", "vaultmere: fontconfig cannot start; texts are not shown");
    }
    return fc;
  }

  FontFace* load(const std::string& file, int index, const std::string& family, bool synthBold) {
    auto key = std::make_tuple(file, index, synthBold);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second.get();
    if (!ft) return nullptr;
    auto f = std::make_unique<FontFace>();
    f->id = int(faces.size()) + 1;
    f->file = file;
    f->index = index;
    f->family = family;
    f->synthBold = synthBold;
    if (FT_New_Face(ft, file.c_str(), index, &f->ft) != 0) {
      say("load " + file, "vaultmere: cannot read the font " + file + "; skipping it");
      faces[key] = nullptr;
      return nullptr;
    }
    FT_Select_Charmap(f->ft, FT_ENCODING_UNICODE);
    f->blob = hb_blob_create_from_file(file.c_str());
    f->hbFace = hb_face_create(f->blob, unsigned(index));
    f->hb = hb_font_create(f->hbFace);
    FontFace* p = f.get();
    faces[key] = std::move(f);
    return p;
  }

  // The installed face of a family, or null.
  FontFace* byFamily(const std::string& family, bool bold) {
    FcConfig* c = config();
    if (!c) return nullptr;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(c, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult r;
    FcPattern* m = FcFontMatch(c, pat, &r);
    FcPatternDestroy(pat);
    if (!m) return nullptr;
    FontFace* out = nullptr;
    // FcFontMatch returns the nearest font even when the family is not installed, so the match
    // counts only if one of its family names is the one asked for, whatever the case.
    bool same = false;
    FcChar8* s = nullptr;
    for (int n = 0; FcPatternGetString(m, FC_FAMILY, n, &s) == FcResultMatch; ++n)
      if (strcasecmp(reinterpret_cast<const char*>(s), family.c_str()) == 0) same = true;
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    if (same && FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(m, FC_INDEX, 0, &index);
      FcPatternGetInteger(m, FC_WEIGHT, 0, &weight);
      // A bold request answered by a lighter face, such as a family with only a regular weight, is
      // loaded with synthBold, and glyph thickens its outlines. load copies the path, which
      // belongs to m and goes with it.
      out = load(reinterpret_cast<const char*>(file), index, family,
                 bold && weight < FC_WEIGHT_DEMIBOLD);
    }
    FcPatternDestroy(m);
    return out;
  }

  const std::vector<std::string>& families(int chain) const {
    switch (chain) {
      case kArabic:
        return chains.arabic;
      case kHebrew:
        return chains.hebrew;
      case kDevanagari:
        return chains.devanagari;
      case kThai:
        return chains.thai;
      case kCjkSC:
        return chains.cjkSC;
      case kCjkJP:
        return chains.cjkJP;
      case kCjkKR:
        return chains.cjkKR;
      default:
        return chains.latin;
    }
  }

  // Looks a chain up once per weight and keeps the list, empty or not; the reference stays good
  // because map entries do not move. Only the regular weight reports a missing chain or takes a
  // substitute: an empty bold list makes pick turn to the regular one.
  const std::vector<FontFace*>& chainFaces(int chain, bool bold) {
    auto key = std::make_pair(chain, bold);
    auto it = resolved.find(key);
    if (it != resolved.end()) return it->second;
    std::vector<FontFace*> out;
    for (auto& fam : families(chain))
      if (FontFace* f = byFamily(fam, bold)) out.push_back(f);
    if (out.empty() && !bold) {
      const auto& fams = families(chain);
      std::string first = fams.empty() ? std::string("(none)") : fams[0];
      if (chain == kLatin) {
        FontFace* any = anySans();
        if (any) {
          out.push_back(any);
          say("chain0", "vaultmere: font '" + first + "' not found; using '" + any->family +
                            "' instead (install fonts-noto-core)");
        } else {
          anyFont = false;
          say("nofont",
              "vaultmere: no font found through fontconfig; texts are not shown (install "
              "fonts-noto-core)");
        }
      } else {
        say("chain" + std::to_string(chain),
            std::string("vaultmere: font '") + first + "' not found; " + chainName(chain) +
                " text uses any font that has it (install " +
                (chain >= kCjkSC ? "fonts-noto-cjk" : "fonts-noto-core") + ")");
      }
    }
    return resolved[key] = std::move(out);
  }

  // Whatever fontconfig gives for "sans-serif".
  FontFace* anySans() {
    FcConfig* c = config();
    if (!c) return nullptr;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(c, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult r;
    FcPattern* m = FcFontMatch(c, pat, &r);
    FcPatternDestroy(pat);
    FontFace* out = nullptr;
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    int index = 0;
    if (m && FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(m, FC_INDEX, 0, &index);
      FcPatternGetString(m, FC_FAMILY, 0, &fam);
      out = load(reinterpret_cast<const char*>(file), index,
                 fam ? reinterpret_cast<const char*>(fam) : "?", false);
    }
    if (m) FcPatternDestroy(m);
    return out;
  }

  // Any installed font that has the code point (fontconfig's coverage).
  FontFace* anyFor(char32_t cp, bool bold) {
    // The low bit holds the weight: bold A, U+0041, gives 0x83. A null result is kept as well, so
    // an uncovered character costs one search.
    uint64_t key = (uint64_t(cp) << 1) | (bold ? 1 : 0);
    auto it = fallback.find(key);
    if (it != fallback.end()) return it->second;
    FontFace* out = nullptr;
    if (FcConfig* c = config()) {
      FcPattern* pat = FcPatternCreate();
      FcCharSet* cs = FcCharSetCreate();
      FcCharSetAddChar(cs, cp);
      FcPatternAddCharSet(pat, FC_CHARSET, cs);
      FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
      FcConfigSubstitute(c, pat, FcMatchPattern);
      FcDefaultSubstitute(pat);
      FcResult r;
      FcFontSet* set = FcFontSort(c, pat, FcFalse, nullptr, &r);
      if (set) {
        for (int i = 0; i < set->nfont && !out; ++i) {
          FcCharSet* fcs = nullptr;
          if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &fcs) != FcResultMatch ||
              !FcCharSetHasChar(fcs, cp))
            continue;
          FcChar8* file = nullptr;
          FcChar8* fam = nullptr;
          int index = 0, weight = FC_WEIGHT_REGULAR;
          if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
          FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
          FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
          FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &fam);
          FontFace* f = load(reinterpret_cast<const char*>(file), index,
                             fam ? reinterpret_cast<const char*>(fam) : "?",
                             bold && weight < FC_WEIGHT_DEMIBOLD);
          if (f && f->covers(cp)) out = f;
        }
        FcFontSetDestroy(set);
      }
      FcCharSetDestroy(cs);
      FcPatternDestroy(pat);
    }
    fallback[key] = out;
    return out;
  }

  int chainOf(UScriptCode s, const Para& p) const {
    switch (s) {
      case USCRIPT_ARABIC:
        return kArabic;
      case USCRIPT_HEBREW:
        return kHebrew;
      case USCRIPT_DEVANAGARI:
        return kDevanagari;
      case USCRIPT_THAI:
        return kThai;
      case USCRIPT_HAN:
      case USCRIPT_HIRAGANA:
      case USCRIPT_KATAKANA:
      case USCRIPT_KATAKANA_OR_HIRAGANA:
      case USCRIPT_BOPOMOFO:
      case USCRIPT_HANGUL:
        return p.cjk;
      default:
        return kLatin;
    }
  }

  // Search order: the previous font for a weak character, such as a space or a comma, so that it
  // does not split a run; the chain; the Latin chain; with bold, the whole search again in
  // regular; any installed font. The inner call passes bold as false and so goes no deeper. It
  // ends in anyFor itself, so a bold request reaches the last line only after that found nothing.
  FontFace* pick(char32_t cp, int chain, bool bold, FontFace* prev, bool weak) {
    if (weak && prev && prev->covers(cp)) return prev;
    for (FontFace* f : chainFaces(chain, bold))
      if (f->covers(cp)) return f;
    if (chain != kLatin)
      for (FontFace* f : chainFaces(kLatin, bold))
        if (f->covers(cp)) return f;
    if (bold) {  // a regular face emboldened beats none
      if (FontFace* f = pick(cp, chain, false, nullptr, false)) return f;
    }
    return anyFor(cp, bold);
  }

  // Splits into units with level, script and font; fills `missing`.
  void itemize(Para& p, bool bold, std::vector<char32_t>& missing) {
    size_t n = p.text.size();
    p.level.assign(n, 0);
    p.script.assign(n, HB_SCRIPT_COMMON);
    p.chain.assign(n, kLatin);
    p.font.assign(n, nullptr);
    p.adv.assign(n, 0);
    // Code points
    std::vector<char32_t> cps(n, 0);
    std::vector<bool> lead(n, false);
    for (size_t i = 0; i < n;) {
      UChar32 c;
      size_t j = i;
      // U16_NEXT moves j past one or two units. The second unit of a pair gets the same code point
      // but no lead mark, so later loops handle the character once and copy the result.
      U16_NEXT(p.text.data(), j, n, c);
      cps[i] = char32_t(c);
      lead[i] = true;
      // Han characters alone do not tell the language, so other letters decide for the whole
      // paragraph: any kana means Japanese, otherwise any Hangul means Korean, and without either
      // it stays Chinese.
      if (isKana(c)) p.cjk = kCjkJP;
      if (isHangul(c) && p.cjk != kCjkJP) p.cjk = kCjkKR;
      if (isPersianLetter(c)) p.persian = true;
      for (size_t k = i + 1; k < j; ++k) cps[k] = cps[i];
      i = j;
    }
    // Bidi levels
    UErrorCode err = U_ZERO_ERROR;
    // The first strongly directional character sets the paragraph's direction, left to right if
    // there is none. If the call fails, all levels stay 0.
    ubidi_setPara(para, p.text.data(), int32_t(n), UBIDI_DEFAULT_LTR, nullptr, &err);
    if (U_SUCCESS(err)) {
      const UBiDiLevel* lv = ubidi_getLevels(para, &err);
      if (U_SUCCESS(err) && lv) p.level.assign(lv, lv + n);
    }
    // Scripts: common and inherited characters take their neighbour's.
    std::vector<UScriptCode> raw(n, USCRIPT_COMMON);
    // Forwards, a neutral takes the last real script before it; those at the start stay invalid
    // until the backward pass gives them the next one. An opening bracket before an Arabic word
    // becomes Arabic, and a text of digits alone ends as Latin.
    UScriptCode last = USCRIPT_INVALID_CODE;
    for (size_t i = 0; i < n; ++i) {
      UErrorCode e = U_ZERO_ERROR;
      raw[i] = uscript_getScript(UChar32(cps[i]), &e);
    }
    std::vector<UScriptCode> eff(n, USCRIPT_LATIN);
    for (size_t i = 0; i < n; ++i) {
      if (raw[i] != USCRIPT_COMMON && raw[i] != USCRIPT_INHERITED) last = raw[i];
      eff[i] = last;
    }
    UScriptCode next = USCRIPT_LATIN;
    for (size_t i = n; i-- > 0;) {
      if (raw[i] != USCRIPT_COMMON && raw[i] != USCRIPT_INHERITED) next = raw[i];
      if (eff[i] == USCRIPT_INVALID_CODE) eff[i] = next;
    }
    // Fonts by coverage.
    FontFace* prev = nullptr;
    for (size_t i = 0; i < n; ++i) {
      if (!lead[i]) {
        p.font[i] = p.font[i - 1];
        p.chain[i] = p.chain[i - 1];
        p.script[i] = p.script[i - 1];
        continue;
      }
      char32_t c = cps[i];
      int chain = chainOf(eff[i], p);
      p.chain[i] = chain;
      const char* tag = uscript_getShortName(eff[i]);
      p.script[i] = tag ? hb_script_from_string(tag, -1) : HB_SCRIPT_COMMON;
      bool ignorable = u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
                       c < 0x20 || (c >= 0x7F && c < 0xA0);
      if (ignorable) {
        p.font[i] = prev;  // shaping removes it; it must not split a run
        continue;
      }
      bool weak = raw[i] == USCRIPT_COMMON || raw[i] == USCRIPT_INHERITED;
      FontFace* f = pick(c, chain, bold, prev, weak);
      if (!f) missing.push_back(c);
      p.font[i] = f;
      prev = f ? f : prev;
    }
    // Ignorables at the start take the next font.
    FontFace* after = nullptr;
    // Going backwards, an ignorable without a font takes the one after it. Other characters
    // without a font stay null: they are in missing already, and measure gives them a blank.
    for (size_t i = n; i-- > 0;) {
      if (p.font[i])
        after = p.font[i];
      else if (lead[i] &&
               (u_hasBinaryProperty(UChar32(cps[i]), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
                cps[i] < 0x20))
        p.font[i] = after;
    }
    // The pass above may have changed the font of a pair's first unit, so the second copies it
    // again; a difference would make runs cut the pair in two.
    for (size_t i = 1; i < n; ++i)
      if (!lead[i]) p.font[i] = p.font[i - 1];
  }

  // The language selects regional glyph forms in the font, such as Chinese or Japanese shapes of
  // one Han code point; a Persian letter anywhere in the paragraph makes its Arabic text Persian.
  hb_language_t language(int chain, const Para& p) const {
    switch (chain) {
      case kArabic:
        return hb_language_from_string(p.persian ? "fa" : "ar", -1);
      case kHebrew:
        return hb_language_from_string("he", -1);
      case kDevanagari:
        return hb_language_from_string("hi", -1);
      case kThai:
        return hb_language_from_string("th", -1);
      case kCjkSC:
        return hb_language_from_string("zh-cn", -1);
      case kCjkJP:
        return hb_language_from_string("ja", -1);
      case kCjkKR:
        return hb_language_from_string("ko", -1);
      default:
        return hb_language_from_string("en", -1);
    }
  }

  // Logical runs of one level, script and font within [a, b).
  std::vector<Run> runs(const Para& p, int a, int b) const {
    std::vector<Run> out;
    int s = a;
    for (int i = a + 1; i <= b; ++i) {
      if (i == b || p.level[size_t(i)] != p.level[size_t(s)] ||
          p.script[size_t(i)] != p.script[size_t(s)] || p.font[size_t(i)] != p.font[size_t(s)]) {
        out.push_back({s, i});
        s = i;
      }
    }
    return out;
  }

  // Shapes [a, b) of the paragraph; glyphs in visual order.
  unsigned shape(const Para& p, int a, int b, bool rtl, int px) {
    FontFace* f = p.font[size_t(a)];
    hb_buffer_clear_contents(buf);
    // The whole paragraph goes in, with [a, b) as the part to shape: Arabic letters at its edges
    // then still join their neighbours, and cluster values index the paragraph, as measure needs.
    hb_buffer_add_utf16(buf, reinterpret_cast<const uint16_t*>(p.text.data()), int(p.text.size()),
                        unsigned(a), b - a);
    hb_buffer_set_direction(buf, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buf, p.script[size_t(a)]);
    hb_buffer_set_language(buf, language(p.chain[size_t(a)], p));
    hb_buffer_set_flags(buf, hb_buffer_flags_t(HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES |
                                               (a == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                               (b == int(p.text.size()) ? HB_BUFFER_FLAG_EOT : 0)));
    // 64 units a pixel: at 20 px an em is 1280 units, and callers divide by 64. The glyphs stay in
    // buf only until the next shape call, so they are read out before it.
    hb_font_set_scale(f->hb, px * 64, px * 64);
    hb_shape(f->hb, buf, nullptr, 0);
    return hb_buffer_get_length(buf);
  }

  // Adds each glyph's advance to the first unit of its cluster. A ligature or a letter with marks
  // thus has its width on one unit and 0 on the others, by which wrap finds the cluster's end.
  // Runs without a font count half an em per character.
  void measure(Para& p, int px, std::vector<char32_t>& missing) {
    int n = int(p.text.size());
    for (auto& r : runs(p, 0, n)) {
      FontFace* f = p.font[size_t(r.start)];
      if (!f) {
        for (int i = r.start; i < r.end; ++i)
          if (!U16_IS_TRAIL(p.text[size_t(i)])) p.adv[size_t(i)] = px * 0.5f;
        continue;
      }
      unsigned len = shape(p, r.start, r.end, p.level[size_t(r.start)] & 1, px);
      hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, nullptr);
      hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, nullptr);
      for (unsigned g = 0; g < len; ++g) {
        p.adv[info[g].cluster] += pos[g].x_advance / 64.0f;
        if (info[g].codepoint == 0) {
          UChar32 c;
          size_t k = info[g].cluster;
          U16_NEXT(p.text.data(), k, p.text.size(), c);
          missing.push_back(char32_t(c));
        }
      }
    }
  }

  // Line starts and ends (logical units) for a wrapped paragraph.
  std::vector<std::pair<int, int>> wrap(const Para& p, float maxWidth, bool keepWords) {
    int n = int(p.text.size());
    std::vector<std::pair<int, int>> lines;
    if (maxWidth <= 0 || n == 0) {
      lines.push_back({0, n});
      return lines;
    }
    auto isSpace = [&](int i) { return u_isWhitespace(p.text[size_t(i)]); };
    // With trim, spaces at the end do not count, so a line may let its last space hang over the
    // edge.
    auto width = [&](int a, int b, bool trim) {
      if (trim)
        while (b > a && isSpace(b - 1)) --b;
      float w = 0;
      for (int i = a; i < b; ++i) w += p.adv[size_t(i)];
      return w;
    };
    std::vector<int> breaks;
    UErrorCode err = U_ZERO_ERROR;
    UBreakIterator* bi = ubrk_open(UBRK_LINE, "", p.text.data(), n, &err);
    if (U_SUCCESS(err)) {
      for (int32_t b = ubrk_next(bi); b != UBRK_DONE; b = ubrk_next(bi)) breaks.push_back(b);
      ubrk_close(bi);
    } else {
      breaks.push_back(n);
    }
    int start = 0, prevBreak = 0;
    // With 10 px per unit and a 50 px box, "aaa bbb ccc" offers breaks at 4, 8 and 11. Up to 4 is
    // 30 wide and fits; up to 8 is 70, so the line [0, 4) is closed and start becomes 4; up to 11
    // is 70 again, closing [4, 8). The rest, [8, 11), is added after the loop.
    for (int b : breaks) {
      if (width(start, b, true) <= maxWidth) {
        prevBreak = b;
        continue;
      }
      if (prevBreak > start) {
        lines.push_back({start, prevBreak});
        start = prevBreak;
      }
      // A piece wider than the box alone: break it between characters.
      while (!keepWords && width(start, b, true) > maxWidth) {
        // Takes whole clusters until the next would pass the edge: an 80 px word of 10 px letters
        // in a 30 px box gives two lines of three, and the last two letters stay open for the text
        // that follows.
        int e = start;
        float w = 0;
        while (e < b) {
          int k = e + 1;
          while (k < b && p.adv[size_t(k)] == 0) ++k;  // keep clusters whole
          float cw = width(e, k, false);
          // e > start lets the first cluster through even if it is wider than the box; otherwise
          // the outer loop would never move on.
          if (w + cw > maxWidth && e > start) break;
          w += cw;
          e = k;
        }
        if (e >= b) break;
        lines.push_back({start, e});
        start = e;
      }
      prevBreak = b;
    }
    if (start < n || lines.empty()) lines.push_back({start, n});
    return lines;
  }

  // Raises asc and desc rather than setting them, so calls for several fonts leave the largest.
  // HarfBuzz's descender is negative below the baseline, hence the sign; the line gap is added
  // under the line.
  void metrics(FontFace* f, int px, float& asc, float& desc) {
    hb_font_set_scale(f->hb, px * 64, px * 64);
    hb_font_extents_t e;
    if (hb_font_get_h_extents(f->hb, &e)) {
      asc = std::max(asc, e.ascender / 64.0f);
      desc = std::max(desc, -e.descender / 64.0f + e.line_gap / 64.0f);
    }
  }

  void layLine(const Para& p, int s, int e, int px, TextLine& out) {
    while (e > s && u_isWhitespace(p.text[size_t(e - 1)])) --e;
    float pen = 0;
    std::set<FontFace*> used;
    if (e > s) {
      UErrorCode err = U_ZERO_ERROR;
      // Needs para as itemize left it for this same paragraph, which is why layout finishes all
      // lines of one paragraph before it starts the next. Reordering is per line, so it has to
      // follow wrapping.
      ubidi_setLine(para, s, e, line, &err);
      int32_t count = U_SUCCESS(err) ? ubidi_countRuns(line, &err) : 0;
      std::vector<std::pair<std::pair<int, int>, bool>> visual;
      if (U_SUCCESS(err) && count > 0) {
        for (int32_t i = 0; i < count; ++i) {
          int32_t ls = 0, ll = 0;
          UBiDiDirection dir = ubidi_getVisualRun(line, i, &ls, &ll);
          visual.push_back({{s + ls, s + ls + ll}, dir == UBIDI_RTL});
        }
      } else {
        visual.push_back({{s, e}, false});
      }
      for (auto& [range, rtl] : visual) {
        auto sub = runs(p, range.first, range.second);
        // In right-to-left text the run that comes last logically stands leftmost, and pen moves
        // left to right. Glyphs inside a run need no turning, as HarfBuzz gives them in visual
        // order.
        if (rtl) std::reverse(sub.begin(), sub.end());
        for (auto& r : sub) {
          FontFace* f = p.font[size_t(r.start)];
          if (!f) {
            for (int i = r.start; i < r.end; ++i) pen += p.adv[size_t(i)];
            continue;
          }
          used.insert(f);
          unsigned len = shape(p, r.start, r.end, rtl, px);
          hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, nullptr);
          hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, nullptr);
          for (unsigned g = 0; g < len; ++g) {
            PlacedGlyph pg;
            pg.face = f;
            pg.gid = info[g].codepoint;
            pg.cluster = info[g].cluster;
            pg.x = pen + pos[g].x_offset / 64.0f;
            // HarfBuzz's y grows upwards and the surface's downwards. Until layout adds the
            // baseline, y is relative to it.
            pg.y = -pos[g].y_offset / 64.0f;
            pen += pos[g].x_advance / 64.0f;
            // A missing character is not drawn but has already moved pen, which leaves a gap.
            if (pg.gid != 0) out.glyphs.push_back(pg);
          }
        }
      }
    }
    // Every script's lines sit like the main font's: same baseline, same
    // spacing, whatever the fonts used claim (Noto Sans Arabic's ascent is a
    // third of an em taller). Ink beyond still shows: surfaces follow the ink.
    float asc = 0, desc = 0;
    auto& base = chainFaces(kLatin, false);
    if (!base.empty())
      metrics(base[0], px, asc, desc);
    else if (!used.empty())
      for (FontFace* f : used) metrics(f, px, asc, desc);
    else
      asc = px * 0.9f, desc = px * 0.3f;
    out.width = pen;
    // Whole-pixel heights keep every line top on a whole pixel: an ascent of 21.4 and a descent of
    // 5.9 give 28.
    out.height = std::ceil(asc + desc);
    out.baseline = asc;
  }

  const GlyphBitmap& glyph(FontFace* f, uint32_t gid, int px) {
    // The face's id sits from bit 44 up, the size in the 12 bits from 32 and the glyph number
    // below, so sizes must stay under 4096 to keep keys apart. An emboldened face has its own id
    // and needs no bit here.
    uint64_t key = (uint64_t(f->id) << 44) | (uint64_t(px & 0xFFF) << 32) | gid;
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;
    // Emptying the cache ends every reference returned before, so callers finish with one bitmap
    // before asking for the next.
    if (glyphs.size() > 30000) glyphs.clear();
    // The entry exists before loading, so a glyph that fails stays cached as an empty bitmap,
    // which render skips.
    GlyphBitmap& g = glyphs[key];
    if (f->ftPx != px) {
      FT_Set_Pixel_Sizes(f->ft, 0, FT_UInt(px));
      f->ftPx = px;
    }
    if (FT_Load_Glyph(f->ft, gid, FT_LOAD_TARGET_LIGHT) != 0) return g;
    FT_GlyphSlot slot = f->ft->glyph;
    if (f->synthBold) FT_GlyphSlot_Embolden(slot);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
      return g;
    const FT_Bitmap& bm = slot->bitmap;
    g.w = int(bm.width);
    g.h = int(bm.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.pixels.resize(size_t(g.w) * size_t(g.h));
    for (int y = 0; y < g.h; ++y) {
      // A negative pitch means the bottom row comes first in memory: with 3 rows and a pitch of
      // -4, y 0 reads at offset 8 and y 2 at offset 0.
      const unsigned char* row = bm.buffer + (bm.pitch >= 0 ? y : y - g.h + 1) * bm.pitch;
      for (int x = 0; x < g.w; ++x) {
        uint8_t v;
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
          v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
          v = row[x];
        else if (bm.pixel_mode == FT_PIXEL_MODE_BGRA)
          v = row[x * 4 + 3];
        else
          v = 0;
        g.pixels[size_t(y) * size_t(g.w) + size_t(x)] = v;
      }
    }
    return g;
  }
};

TextEngine::TextEngine(Chains chains) : impl_(std::make_unique<Impl>(std::move(chains))) {}
TextEngine::~TextEngine() = default;

TextEngine& TextEngine::shared() {
  // Renderers keep no glyphs of it, so it may go at exit; fontconfig's
  // config is freed with it.
  static TextEngine engine;
  return engine;
}

// Starts with one paragraph and adds one per newline, so a trailing newline gives an empty last
// paragraph, which still becomes a line with height. Dropping carriage returns makes CR LF a
// single break.
static std::vector<std::vector<UChar>> paragraphs(std::string_view utf8) {
  std::u32string all = utf8ToUtf32(utf8);
  std::vector<std::vector<UChar>> out(1);
  for (char32_t c : all) {
    if (c == U'\n') {
      out.emplace_back();
      continue;
    }
    if (c == U'\r') continue;
    if (c == U'\t') c = U' ';
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c >= 0x10000) {
      out.back().push_back(UChar(U16_LEAD(c)));
      out.back().push_back(UChar(U16_TRAIL(c)));
    } else {
      out.back().push_back(UChar(c));
    }
  }
  return out;
}

TextLayout TextEngine::layout(std::string_view utf8, int px, bool bold, float maxWidth,
                              TextAlign align, bool keepWords) {
  TextLayout out;
  out.px = px;
  if (utf8.empty() || px <= 0) return out;
  Impl& m = *impl_;
  float y = 0;
  for (auto& text : paragraphs(utf8)) {
    Para p;
    p.text = std::move(text);
    m.itemize(p, bold, out.missing);
    m.measure(p, px, out.missing);
    for (auto& [s, e] : m.wrap(p, maxWidth, keepWords)) {
      TextLine line;
      m.layLine(p, s, e, px, line);
      line.top = y;
      line.baseline += y;
      for (auto& g : line.glyphs) g.y += line.baseline;
      y += line.height;
      out.lines.push_back(std::move(line));
    }
  }
  float box = maxWidth;
  if (box <= 0)
    for (auto& l : out.lines) box = std::max(box, l.width);
  out.left = 1e9f;
  for (auto& l : out.lines) {
    // In a box of 100, a line of 61.5 starts at 19 when centred and at 39 when set right. With
    // keepWords a line can be wider than the box and x negative: 80 in 50, centred, gives -15.
    l.x = align == TextAlign::Left     ? 0
          : align == TextAlign::Center ? std::round((box - l.width) / 2)
                                       : std::round(box - l.width);
    out.width = std::max(out.width, l.width);
    out.left = std::min(out.left, l.x);
  }
  if (out.lines.empty()) out.left = 0;
  out.height = y;
  std::sort(out.missing.begin(), out.missing.end());
  out.missing.erase(std::unique(out.missing.begin(), out.missing.end()), out.missing.end());
  return out;
}

// First finds the box around all ink, then adds the glyphs' coverage into it. The box follows the
// ink, not the line metrics, so tall marks are not cut; originX and originY tell where its corner
// lies in the layout and can be negative. The caller frees the surface; null means there was
// nothing to draw or no surface could be made.
SDL_Surface* TextEngine::render(const TextLayout& lay, int* originX, int* originY) {
  bool any = false;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
  auto place = [&](const TextLine& l, const PlacedGlyph& g, const GlyphBitmap& bm, int& gx,
                   int& gy) {
    // Both passes round through this one function; otherwise a glyph could land a pixel outside
    // the box found in the first pass.
    gx = int(std::lround(l.x + g.x)) + bm.left;
    gy = int(std::lround(g.y)) - bm.top;
  };
  for (auto& l : lay.lines)
    for (auto& g : l.glyphs) {
      const GlyphBitmap& bm = impl_->glyph(g.face, g.gid, lay.px);
      if (bm.w == 0 || bm.h == 0) continue;
      int gx, gy;
      place(l, g, bm, gx, gy);
      x0 = std::min(x0, gx), y0 = std::min(y0, gy);
      x1 = std::max(x1, gx + bm.w), y1 = std::max(y1, gy + bm.h);
      any = true;
    }
  if (!any) return nullptr;
  int w = x1 - x0, h = y1 - y0;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  std::vector<uint8_t> alpha(size_t(w) * size_t(h), 0);
  for (auto& l : lay.lines)
    for (auto& g : l.glyphs) {
      const GlyphBitmap& bm = impl_->glyph(g.face, g.gid, lay.px);
      int gx, gy;
      place(l, g, bm, gx, gy);
      gx -= x0, gy -= y0;
      for (int y = 0; y < bm.h; ++y) {
        uint8_t* row = &alpha[size_t(gy + y) * size_t(w) + size_t(gx)];
        const uint8_t* src = &bm.pixels[size_t(y) * size_t(bm.w)];
        // Glyphs that overlap add up, capped at 255, so 200 and 100 do not wrap round to 44.
        for (int x = 0; x < bm.w; ++x) row[x] = uint8_t(std::min(255, row[x] + src[x]));
      }
    }
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    // White throughout, with the coverage as alpha: multiplying by a colour then tints the text,
    // and one surface serves every colour.
    for (int x = 0; x < w; ++x)
      row[x] = (uint32_t(alpha[size_t(y) * size_t(w) + size_t(x)]) << 24) | 0xFFFFFFu;
  }
  SDL_UnlockSurface(s);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  if (originX) *originX = x0;
  if (originY) *originY = y0;
  return s;
}

std::vector<char32_t> TextEngine::missingGlyphs(std::string_view utf8, bool bold) {
  return layout(utf8, 32, bold).missing;
}

// anyFont starts as true and turns false only while the Latin chain is resolved, so that has to
// happen before it is read; later calls find the chain cached.
bool TextEngine::hasFonts() {
  impl_->chainFaces(kLatin, false);
  return impl_->anyFont;
}

// Asks itemize about a paragraph of this one character, so the answer holds for it standing alone:
// beside kana or in the middle of a run a layout may choose another font. Empty when no font has
// it.
std::string TextEngine::fontFileFor(char32_t cp) {
  Para p;
  if (cp >= 0x10000)
    p.text = {UChar(U16_LEAD(cp)), UChar(U16_TRAIL(cp))};
  else
    p.text = {UChar(cp)};
  std::vector<char32_t> missing;
  impl_->itemize(p, false, missing);
  return p.font.empty() || !p.font[0] ? "" : p.font[0]->file;
}

// Gives 0, the font's missing glyph, when no font was found.
uint32_t TextEngine::glyphFor(char32_t cp) {
  Para p;
  if (cp >= 0x10000)
    p.text = {UChar(U16_LEAD(cp)), UChar(U16_TRAIL(cp))};
  else
    p.text = {UChar(cp)};
  std::vector<char32_t> missing;
  impl_->itemize(p, false, missing);
  return p.font.empty() || !p.font[0] ? 0 : FT_Get_Char_Index(p.font[0]->ft, cp);
}

}  // namespace app
