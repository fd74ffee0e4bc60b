// Text in all 33 languages: every glyph found (no missing-glyph boxes),
// right-to-left scripts laid out right to left and joined, Devanagari and
// Thai shaped, lines broken, and a missing font replaced.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "app/text.h"
#include "stage/resources.h"

using app::TextEngine;

namespace {

// The languages' display names, by index 1 to 33.
const char* const kDisplayNames[33] = {
    "english",    "português", "русский",   "Română",     "Deutsche",   "italiano", "日本語",
    "français",   "中文",      "العربية",   "Indonesian", "Español",    "हिंदी",     "Nederlands",
    "한국어",     "čeština",   "Polskie",   "svenska",    "dansk",      "עִברִית",    "Türk",
    "Tiếng Việt", "eesti",     "Pilipino",  "Ελληνικά",   "Kurdî",      "Latvijas", "Malay",
    "فارسی",      "Српски",    "slovenský", "ไทย",        "український"};

std::string hex(const std::vector<char32_t>& cps) {
  std::ostringstream os;
  for (char32_t c : cps) os << " U+" << std::hex << std::uppercase << uint32_t(c);
  return os.str();
}

struct Entry {
  std::string table, key, text;
};

// Every text line of every built-in table: key=text, UTF-8 with a BOM, "//"
// comments; "|" ends a text.
std::vector<Entry> tableTexts() {
  std::vector<Entry> out;
  for (auto& r : stage::resources()) {
    std::string path(r.path);
    if (path.rfind("lang/", 0) != 0 || path.size() < 4 || path.substr(path.size() - 4) != ".txt")
      continue;
    std::string data(r.data);
    if (data.rfind("\xEF\xBB\xBF", 0) == 0) data.erase(0, 3);
    std::istringstream in(data);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line.rfind("//", 0) == 0) continue;
      auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      std::string text = line.substr(eq + 1);
      if (auto bar = text.find('|'); bar != std::string::npos) text.resize(bar);
      out.push_back({path.substr(5, path.size() - 9), line.substr(0, eq), text});
    }
  }
  return out;
}

std::vector<app::PlacedGlyph> glyphs(const app::TextLayout& l) {
  std::vector<app::PlacedGlyph> out;
  for (auto& line : l.lines)
    for (auto g : line.glyphs) {
      g.x += line.x;
      out.push_back(g);
    }
  return out;
}

}  // namespace

TEST(RenderText, FontsAreInstalled) { EXPECT_TRUE(TextEngine::shared().hasFonts()); }

TEST(RenderText, EveryDisplayNameOfTheLanguageTableHasAllItsGlyphs) {
  auto& te = TextEngine::shared();
  for (const char* name : kDisplayNames) {
    EXPECT_EQ(hex(te.missingGlyphs(name)), "") << name;
    EXPECT_EQ(hex(te.missingGlyphs(name, true)), "") << name << " (bold)";
    auto lay = te.layout(name, 24, false);
    ASSERT_EQ(lay.lines.size(), 1u) << name;
    EXPECT_FALSE(lay.lines[0].glyphs.empty()) << name;
    EXPECT_GT(lay.width, 10) << name;
  }
}

TEST(RenderText, EveryTextOfEveryTableHasAllItsGlyphs) {
  auto& te = TextEngine::shared();
  auto texts = tableTexts();
  std::set<std::string> tables;
  for (auto& e : texts) tables.insert(e.table);
  EXPECT_EQ(tables.size(), 33u);
  EXPECT_GT(texts.size(), 33u * 90);
  int checked = 0;
  for (auto& e : texts) {
    auto missing = te.missingGlyphs(e.text);
    EXPECT_TRUE(missing.empty()) << e.table << " " << e.key << "=" << e.text << ":" << hex(missing);
    ++checked;
  }
  EXPECT_EQ(checked, int(texts.size()));
}

TEST(RenderText, ScriptsGetTheirOwnFonts) {
  auto& te = TextEngine::shared();
  auto file = [&](char32_t c) {
    std::string f = te.fontFileFor(c);
    return f.substr(f.find_last_of('/') + 1);
  };
  EXPECT_EQ(file(U'a'), "NotoSans-Regular.ttf");
  EXPECT_EQ(file(U'ж'), "NotoSans-Regular.ttf");
  EXPECT_NE(file(U'ع').find("Arabic"), std::string::npos);
  EXPECT_NE(file(U'א').find("Hebrew"), std::string::npos);
  EXPECT_NE(file(U'ह').find("Devanagari"), std::string::npos);
  EXPECT_NE(file(U'ไ').find("Thai"), std::string::npos);
  EXPECT_NE(file(U'中').find("CJK"), std::string::npos);
  EXPECT_NE(file(U'한').find("CJK"), std::string::npos);
}

TEST(RenderText, ArabicRunsRightToLeftAndJoins) {
  auto& te = TextEngine::shared();
  auto g = glyphs(te.layout("العربية", 32, false));
  ASSERT_GE(g.size(), 5u);
  // Visual order left to right: the first letter (cluster 0) is rightmost.
  auto first = std::max_element(g.begin(), g.end(), [](auto& a, auto& b) { return a.x < b.x; });
  EXPECT_EQ(first->cluster, 0u);
  for (size_t i = 1; i < g.size(); ++i) EXPECT_LE(g[i].cluster, g[i - 1].cluster);
  // Joined: letters take their contextual forms, not the isolated glyphs.
  uint32_t isolatedBeh = te.glyphFor(U'ب');
  auto beh = glyphs(te.layout("ببب", 32, false));
  ASSERT_EQ(beh.size(), 3u);
  for (auto& x : beh) EXPECT_NE(x.gid, isolatedBeh);
  EXPECT_NE(beh[0].gid, beh[1].gid);  // final and medial forms differ
}

TEST(RenderText, PersianAndHebrewRunRightToLeft) {
  auto& te = TextEngine::shared();
  for (const char* s : {"فارسی", "עִברִית"}) {
    auto g = glyphs(te.layout(s, 32, false));
    ASSERT_GE(g.size(), 4u) << s;
    EXPECT_GT(g.front().cluster, g.back().cluster) << s;
  }
}

TEST(RenderText, NumbersAndLatinInsideRightToLeftTextKeepTheirOrder) {
  auto& te = TextEngine::shared();
  // "level 12" in Arabic: the digits stay 1 then 2, left to right, and sit
  // left of the Arabic word that comes before them.
  std::string s = "المستوى 12";  // UTF-16: the word 0-6, a space, "1" at 8, "2" at 9
  auto g = glyphs(te.layout(s, 32, false));
  const app::PlacedGlyph *one = nullptr, *two = nullptr, *word = nullptr;
  for (auto& x : g) {
    if (x.cluster == 8) one = &x;
    if (x.cluster == 9) two = &x;
    if (x.cluster == 0) word = &x;
  }
  ASSERT_TRUE(one && two && word);
  EXPECT_LT(one->x, two->x);
  EXPECT_LT(two->x, word->x);
  // Latin first, then Hebrew: the Latin word stays at the left.
  auto h = glyphs(te.layout("abc אבג", 32, false));
  ASSERT_GE(h.size(), 6u);
  EXPECT_EQ(h.front().cluster, 0u);
  EXPECT_EQ(h.back().cluster, 4u);  // "א", the first Hebrew letter, is at the right end
}

TEST(RenderText, DevanagariIsShaped) {
  auto& te = TextEngine::shared();
  // The vowel sign I is written before the consonant it follows.
  auto g = glyphs(te.layout("हि", 32, false));
  ASSERT_EQ(g.size(), 2u);
  EXPECT_LT(g[0].x, g[1].x);
  EXPECT_NE(g[0].gid, te.glyphFor(U'ह'));
  EXPECT_EQ(g[1].gid, te.glyphFor(U'ह'));
  // "हिंदी" needs no boxes and fewer glyphs than code points... or shaped forms.
  auto h = te.layout("हिंदी", 32, false);
  EXPECT_TRUE(h.missing.empty());
}

TEST(RenderText, ThaiIsShapedAndBrokenBetweenWords) {
  auto& te = TextEngine::shared();
  // A mark above a consonant stacks on it rather than taking its own space.
  auto g = glyphs(te.layout("กิ", 32, false));
  ASSERT_EQ(g.size(), 2u);
  EXPECT_LT(std::abs(g[1].x - g[0].x), 32.0f);
  // Thai has no spaces between words; lines still break, between words.
  std::string s = "สวัสดีครับยินดีต้อนรับสู่เกมหนีออกจากห้อง";
  auto one = te.layout(s, 24, false);
  auto wrapped = te.layout(s, 24, false, one.width / 3 + 10);
  EXPECT_GE(wrapped.lines.size(), 3u);
  for (auto& l : wrapped.lines) EXPECT_LE(l.width, one.width / 3 + 10 + 0.5f);
  size_t total = 0;
  for (auto& l : wrapped.lines) total += l.glyphs.size();
  EXPECT_EQ(total, one.lines[0].glyphs.size());
}

TEST(RenderText, LinesWrapAtSpacesAndAlign) {
  auto& te = TextEngine::shared();
  auto one = te.layout("the red book is on the shelf", 20, false);
  auto lay = te.layout("the red book is on the shelf", 20, false, 120, app::TextAlign::Right);
  ASSERT_GE(lay.lines.size(), 2u);
  for (auto& l : lay.lines) {
    EXPECT_LE(l.width, 120.5f);
    EXPECT_NEAR(l.x + l.width, 120, 1.0);  // right aligned
  }
  EXPECT_GT(lay.height, one.height * 1.5);
  auto two = te.layout("first\nsecond", 20, false);
  EXPECT_EQ(two.lines.size(), 2u);
}

TEST(RenderText, RenderedTextHasInk) {
  auto& te = TextEngine::shared();
  for (const char* s : {"vaultmere", "العربية", "हिंदी", "ไทย", "日本語", "한국어"}) {
    int ox = 0, oy = 0;
    SDL_Surface* surf = te.render(te.layout(s, 30, false), &ox, &oy);
    ASSERT_NE(surf, nullptr) << s;
    int inked = 0;
    for (int y = 0; y < surf->h; ++y)
      for (int x = 0; x < surf->w; ++x) {
        uint32_t p =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surf->pixels) + y * surf->pitch)[x];
        if ((p >> 24) > 128) ++inked;
      }
    EXPECT_GT(inked, 40) << s;
    SDL_FreeSurface(surf);
  }
}

TEST(RenderText, AMissingFontIsReplacedAndSaidOnce) {
  TextEngine::Chains c = TextEngine::Chains::defaults();
  c.latin = {"No Such Font Family"};
  c.thai = {"No Such Thai Family"};
  testing::internal::CaptureStderr();
  std::vector<char32_t> missing1, missing2;
  {
    TextEngine te(c);
    missing1 = te.missingGlyphs("english");
    te.layout("english again", 20, false);
    missing2 = te.missingGlyphs("ไทย");
    auto lay = te.layout("ไทย", 20, false);
    EXPECT_FALSE(lay.lines.at(0).glyphs.empty());
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(missing1.empty()) << hex(missing1);
  EXPECT_TRUE(missing2.empty()) << hex(missing2);
  EXPECT_NE(err.find("'No Such Font Family' not found"), std::string::npos) << err;
  EXPECT_NE(err.find("'No Such Thai Family' not found"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;  // one line each
}

TEST(RenderText, BadInputDoesNotCrash) {
  auto& te = TextEngine::shared();
  te.layout("", 20, false);
  te.layout("x", 0, false);
  te.layout("\xff\xfe broken \xc3", 20, false);
  te.layout(std::string("nul\0inside", 10), 20, false);
  te.layout("\xe2\x80\x8f\xe2\x80\x8e\xe2\x80\x8d", 20, false);  // marks only
  te.layout("a\n\n\nb", 20, false, 5);
  te.layout(std::string(5000, 'w'), 12, false, 50);
  auto lay = te.layout("😀 emoji", 20, false);  // whatever shows, no crash
  SUCCEED();
}
