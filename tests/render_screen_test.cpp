// The placeholder art drawn with SDL's software renderer on a surface, no
// display needed: shapes, outlines, hotspots, alpha, visibility, transforms,
// glows, text fields, check boxes, the hand cursor, stretching; and the
// runner's `screenshot FILE` of the main menu.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "app/options.h"
#include "app/png.h"
#include "app/screen.h"
#include "app/text.h"
#include "test_game.h"

namespace fs = std::filesystem;

namespace {

// Clips with anchor=topleft start at x, y; the others are centred there. So box covers 100..300 by
// 100..200, while round covers 400..600 by 100..200 and button 1040..1160 by 270..330. The pixel
// positions in the tests below follow from these numbers and must move with them.
const char* kShapes = R"(
design RenderShapes
  look shape=rect w=1280 h=720 anchor=topleft fill=#000040
  child box x=100 y=100 shape=rect w=200 h=100 anchor=topleft fill=#ff0000 line=#00ff00
  child round x=500 y=150 shape=ellipse w=200 h=100 fill=#0000ff
  child spot x=800 y=100 shape=hotspot w=200 h=100 anchor=topleft caption=drawer
  child half x=100 y=300 shape=rect w=100 h=100 anchor=topleft fill=#ffffff alpha=0.5
  child hidden x=300 y=300 shape=rect w=100 h=100 anchor=topleft fill=#ffffff visible=0
  child turned x=640 y=450 shape=rect w=200 h=20 fill=#ffff00 rot=90
  child group x=900 y=400 sx=2 sy=2 design=RenderNested
  child field kind=text x=100 y=500 w=400 h=40 anchor=topleft text="red book" size=30 color=#ffffff
  child tick kind=checkbox x=700 y=600 w=200 h=24 anchor=topleft label="sound" color=#ffffff
  child button x=1100 y=300 shape=rect w=120 h=60 fill=#808080 hand=1 caption=next
end
design RenderNested
  child inner x=10 y=10 shape=rect w=20 h=20 anchor=topleft fill=#00ffff alpha=2
end
)";

struct Rgb {
  int r, g, b;
};
// Pixels are packed as 0xRRGGBB.
Rgb rgb(uint32_t p) { return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)}; }
// Compares channel by channel with the tolerance included, so tol 0 asks for the exact colour. The
// default leaves room for rounding and smoothing in the renderer.
bool near(uint32_t p, uint32_t want, int tol = 12) {
  Rgb a = rgb(p), b = rgb(want);
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
std::string str(uint32_t p) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06x", p);
  return buf;
}

// Makes RenderShapes the root design, so the tests reach its children by name through
// stage().root()->at().
testing_game::TestGame shapesGame() {
  app::GameOptions go;
  go.extraScenes = {{"render_shapes.scene", kShapes}};
  go.rootDesign = "RenderShapes";
  return testing_game::TestGame(go);
}

// Counts the pixels that differ inside a rectangle whose right and bottom edges, x1 and y1, are
// not included. Drawing one stage with and without texts and comparing the two gives the pixels
// that text alone has touched.
int countDiffering(app::OffscreenScreen& a, app::OffscreenScreen& b, int x0, int y0, int x1,
                   int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// VM_SHOT_DIR lets a caller choose where the pictures go. Otherwise the process id is part of the
// directory name, so test processes running at the same time do not overwrite each other's files.
std::string shotDir() {
  const char* d = std::getenv("VM_SHOT_DIR");
  fs::path p =
      d ? fs::path(d) : fs::temp_directory_path() / ("vm_shots_" + std::to_string(getpid()));
  fs::create_directories(p);
  return p.string();
}

}  // namespace

TEST(RenderScreen, ShapesOutlinesAlphaAndVisibility) {
  auto tg = shapesGame();
  app::OffscreenScreen s;
  ASSERT_TRUE(s.ok()) << s.error();
  s.draw(tg.stage());
  const uint32_t bg = 0x000040;
  EXPECT_TRUE(near(s.pixel(200, 150), 0xff0000)) << str(s.pixel(200, 150));
  // The box starts at x 100, so x 101 falls on its outline, while (200, 150) above is its middle.
  EXPECT_TRUE(near(s.pixel(101, 150), 0x00ff00)) << str(s.pixel(101, 150));  // outline
  EXPECT_TRUE(near(s.pixel(500, 150), 0x0000ff)) << str(s.pixel(500, 150));
  // The point is 7 pixels in from the corner of the ellipse's box. Measured from the centre,
  // (93/100)² + (43/50)² is about 1.6, more than 1, so it lies outside the curve.
  EXPECT_TRUE(near(s.pixel(407, 107), bg)) << "an ellipse leaves its box's corners";
  // The hotspot: an outlined area with a faint fill and its caption.
  EXPECT_TRUE(near(s.pixel(800, 150), 0xFFD24A, 40)) << str(s.pixel(800, 150));
  // Well inside the hotspot, 20 pixels from its left edge and 15 from its top. The faint fill must
  // differ from the bare background and also from the full outline colour.
  uint32_t inside = s.pixel(820, 115);
  EXPECT_FALSE(near(inside, bg, 4)) << str(inside);
  EXPECT_FALSE(near(inside, 0xFFD24A, 40)) << str(inside);
  // Half transparent white over the background.
  EXPECT_TRUE(near(s.pixel(150, 350), 0x8080a0, 6)) << str(s.pixel(150, 350));
  EXPECT_TRUE(near(s.pixel(350, 350), bg, 0)) << "hidden clips are not drawn";
  // Rotated by 90 degrees about its centre: now upright.
  EXPECT_TRUE(near(s.pixel(640, 380), 0xffff00)) << str(s.pixel(640, 380));
  // Without the rotation the bar would cover x 540..740 and this point would be yellow. Turned, it
  // covers x 630..650 and y 350..550.
  EXPECT_TRUE(near(s.pixel(720, 450), bg, 0)) << str(s.pixel(720, 450));
  // Nested, scaled by 2: the child's 20 by 20 at (10, 10) covers 920..960.
  EXPECT_TRUE(near(s.pixel(940, 440), 0x00ffff)) << str(s.pixel(940, 440));
  EXPECT_TRUE(near(s.pixel(958, 458), 0x00ffff)) << str(s.pixel(958, 458));
  // The nested square ends at 900 + 2 * (10 + 20) = 960 across and 460 down, so this point is 3
  // pixels past both edges.
  EXPECT_TRUE(near(s.pixel(963, 463), bg, 0)) << str(s.pixel(963, 463));
  // A clip without a look draws only its children.
  EXPECT_TRUE(near(s.pixel(905, 405), bg, 0)) << str(s.pixel(905, 405));
  std::string why;
  EXPECT_TRUE(s.save(shotDir() + "/shapes.png", why)) << why;
}

TEST(RenderScreen, TextsCaptionsAndCheckBoxes) {
  auto tg = shapesGame();
  app::OffscreenScreen with, without;
  // Both screens draw the same stage and differ in this switch alone, so the counts below do not
  // depend on which font is found, as long as it marks enough pixels.
  without.renderer().setDrawText(false);
  with.draw(tg.stage());
  without.draw(tg.stage());
  EXPECT_GT(countDiffering(with, without, 100, 500, 500, 540), 150) << "the text field";
  EXPECT_GT(countDiffering(with, without, 800, 100, 1000, 200), 60) << "the hotspot's caption";
  EXPECT_GT(countDiffering(with, without, 1040, 270, 1160, 330), 40) << "the button's caption";
  // The region starts at 724, right of the 24-pixel square that holds the box, so the box itself
  // is not counted as label.
  EXPECT_GT(countDiffering(with, without, 724, 600, 900, 624), 40) << "the check box label";
  // The box, and the tick once selected.
  EXPECT_TRUE(near(with.pixel(704, 604), 0xffffff)) << str(with.pixel(704, 604));
  // Counts the pixels close to the tick's green in the 24 by 24 square at the left of the check
  // box.
  auto countTick = [&](app::OffscreenScreen& s) {
    int n = 0;
    for (int y = 600; y < 624; ++y)
      for (int x = 700; x < 724; ++x) n += near(s.pixel(x, y), 0x1E7B34, 30);
    return n;
  };
  EXPECT_EQ(countTick(with), 0);
  // Changes the stage after the first drawing. The same screen must be drawn again before the tick
  // can be counted.
  tg.stage().root()->at("tick").setSelected(true);
  with.draw(tg.stage());
  EXPECT_GT(countTick(with), 20);
}

TEST(RenderScreen, GlowsAreAHaloOfTheirColour) {
  auto tg = shapesGame();
  app::OffscreenScreen s;
  s.draw(tg.stage());
  // Five pixels left of the box, which starts at x 100. Before the glow is set this is plain
  // background, so what shows there later comes from the halo.
  EXPECT_TRUE(near(s.pixel(95, 150), 0x000040, 0));
  stage::Glow g;
  g.color = 0xff00ff;
  tg.stage().root()->at("box").setGlow(g);
  s.draw(tg.stage());
  Rgb halo = rgb(s.pixel(95, 150));
  EXPECT_GT(halo.r, 60) << str(s.pixel(95, 150));
  EXPECT_GT(halo.b, 100) << str(s.pixel(95, 150));
  // The glow colour has no green, but the box's outline is pure green, so a high value here would
  // mean the outline had spread into the halo.
  EXPECT_LT(halo.g, 30);
  EXPECT_TRUE(near(s.pixel(200, 150), 0xff0000)) << "the halo is behind the clip";
}

// Each clip gets a value that breaks drawing in its own way: not a number, infinite, far too
// large, zero scale, negative alpha. Getting through draw() is the main check.
TEST(RenderScreen, RunawayValuesDrawNothingAndDoNotCrash) {
  auto tg = shapesGame();
  auto& root = *tg.stage().root();
  root.at("box").setX(std::nan(""));
  root.at("round").setScaleX(1e12);
  root.at("turned").setRotation(std::numeric_limits<double>::infinity());
  root.at("half").setY(-1e300);
  root.at("group").setScaleY(0);
  root.at("field").textStyle().size = 1e9;
  root.at("spot").setAlpha(-3);
  app::OffscreenScreen s;
  s.draw(tg.stage());
  // The box at x NaN is not drawn (the huge ellipse may cover the screen).
  EXPECT_FALSE(near(s.pixel(200, 150), 0xff0000)) << str(s.pixel(200, 150));
}

TEST(RenderScreen, TheScreenIsStretchedToTheTarget) {
  auto tg = shapesGame();
  // The stage is 1280 by 720, so the factors are 640 / 1280 = 0.5 across and 720 / 720 = 1 down.
  app::OffscreenScreen s(640, 720);  // half as wide: x halves, y stays
  s.draw(tg.stage());
  EXPECT_TRUE(near(s.pixel(100, 150), 0xff0000)) << str(s.pixel(100, 150));  // was (200, 150)
  // The box's right edge at 300 becomes 150, which leaves x 160 on the background.
  EXPECT_TRUE(near(s.pixel(160, 150), 0x000040, 0)) << "the box ends at x 150";
  // Stage point (150, 350) in the half transparent white square. Over #000040, red and green
  // become about 255 / 2 = 0x80 and blue about (255 + 64) / 2 = 0xa0.
  EXPECT_TRUE(near(s.pixel(75, 350), 0x8080a0, 6)) << str(s.pixel(75, 350));
}

TEST(RenderScreen, HandCursorOverControlsThatCarryIt) {
  auto tg = shapesGame();
  EXPECT_TRUE(app::handCursorAt(tg.stage(), {1100, 300}));
  // Near the button's lower right corner, which is at (1160, 330), so the whole area counts and
  // not just the centre.
  EXPECT_TRUE(app::handCursorAt(tg.stage(), {1150, 320}));
  EXPECT_FALSE(app::handCursorAt(tg.stage(), {200, 150}));
  EXPECT_FALSE(app::handCursorAt(tg.stage(), {20, 20}));
  // Over a child of a control that carries it.
  tg.stage().root()->at("group").setHandCursor(true);
  // The point lies on the nested square at 920..960 by 420..460. The square has no hand setting of
  // its own, so the answer has to come from its parent, the group.
  EXPECT_TRUE(app::handCursorAt(tg.stage(), {940, 440}));
}

TEST(RenderScreen, AllThirtyThreeLanguagesShowTheirNames) {
  static const char* names[33] = {
      "english",    "português", "русский",   "Română",     "Deutsche",   "italiano", "日本語",
      "français",   "中文",      "العربية",   "Indonesian", "Español",    "हिंदी",     "Nederlands",
      "한국어",     "čeština",   "Polskie",   "svenska",    "dansk",      "עִברִית",    "Türk",
      "Tiếng Việt", "eesti",     "Pilipino",  "Ελληνικά",   "Kurdî",      "Latvijas", "Malay",
      "فارسی",      "Српски",    "slovenský", "ไทย",        "український"};
  std::string scene =
      "design RenderLanguages\n  look shape=rect w=1280 h=720 anchor=topleft fill=#1c2333\n";
  for (int i = 0; i < 33; ++i) {
    // Six names to a row. The last one, i = 32, lands in column 2 of row 5, at x 440 and y 320. It
    // ends at y 370, above the longer texts that start at 400.
    int col = i % 6, row = i / 6;
    scene += "  child n" + std::to_string(i + 1) + " x=" + std::to_string(20 + col * 210) +
             " y=" + std::to_string(20 + row * 60) +
             " shape=rect w=200 h=50 anchor=topleft fill=#2e3b55 line=#7f9cc9 caption=\"" +
             names[i] + "\" csize=26\n";
  }
  scene +=
      "  child ar kind=text x=20 y=400 w=600 h=40 anchor=topleft size=26 color=#ffffff align=right "
      "text=\"هل أنت متأكد؟ المستوى 12\"\n"
      "  child fa kind=text x=660 y=400 w=600 h=40 anchor=topleft size=26 color=#ffffff "
      "align=right "
      "text=\"آیا مطمئن هستید؟ مرحله ۱۲\"\n"
      "  child hi kind=text x=20 y=450 w=600 h=40 anchor=topleft size=26 color=#ffffff "
      "text=\"क्या आप निश्चित हैं? स्तर पूरा हुआ\"\n"
      "  child th kind=text x=660 y=450 w=300 h=90 anchor=topleft size=26 color=#ffffff "
      "text=\"คุณแน่ใจหรือไม่ ยินดีต้อนรับสู่เกมหนีออกจากห้อง\"\n"
      "  child cjk kind=text x=20 y=500 w=600 h=40 anchor=topleft size=26 color=#ffffff "
      "text=\"你确定吗？ 本当によろしいですか？ 확실합니까?\"\n"
      "  child he kind=text x=20 y=550 w=600 h=40 anchor=topleft size=26 color=#ffffff align=right "
      "text=\"האם אתה בטוח? שלב 12\"\n"
      "  child mix kind=text x=20 y=600 w=900 h=40 anchor=topleft size=22 color=#ffd24a bold=1 "
      "text=\"Tiếng Việt · Ελληνικά · Српски · čeština · Türk · Kurdî\"\n"
      "  child turned x=1100 y=600 shape=rect w=200 h=60 fill=#6b3e2e rot=-20 "
      "caption=\"red book\"\n"
      "end\n";
  app::GameOptions go;
  go.extraScenes = {{"render_languages.scene", scene}};
  go.rootDesign = "RenderLanguages";
  testing_game::TestGame tg(go);
  app::OffscreenScreen with, without;
  without.renderer().setDrawText(false);
  with.draw(tg.stage());
  without.draw(tg.stage());
  for (int i = 0; i < 33; ++i) {
    // Repeats the layout used to build the scene above; the two formulas have to change together.
    int x = 20 + (i % 6) * 210, y = 20 + (i / 6) * 60;
    EXPECT_GT(countDiffering(with, without, x, y, x + 200, y + 50), 60) << names[i];
  }
  // Right-aligned Arabic ends at the right of its box.
  EXPECT_GT(countDiffering(with, without, 520, 400, 620, 440), 30);
  // The box runs from x 20 to 620. Its first 100 pixels must be identical in both drawings, which
  // shows that the short text really sits at the right and does not fill the line.
  EXPECT_EQ(countDiffering(with, without, 20, 400, 120, 440), 0);
  std::string why;
  EXPECT_TRUE(with.save(shotDir() + "/languages.png", why)) << why;
}

// ---- the runner's screenshot of the main menu

namespace {

// A picture read back from a PNG: three bytes per pixel, row after row without padding. at() packs
// a pixel as 0xRRGGBB and does not check its range, so callers stay within w and h.
struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  uint32_t at(int x, int y) const {
    size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
    return uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
  }
};

// Not blank: a good share of the pixels differ from the most common colour,
// and more than one colour shows.
void expectNotBlank(const Image& img) {
  // Takes every second pixel in both directions, a quarter of the picture, to keep the map work
  // small.
  std::map<uint32_t, int> counts;
  for (int y = 0; y < img.h; y += 2)
    for (int x = 0; x < img.w; x += 2) ++counts[img.at(x, y)];
  // Rounds up to match the loops: a width of 5 samples x 0, 2 and 4, which is (5 + 1) / 2 = 3.
  int total = ((img.w + 1) / 2) * ((img.h + 1) / 2), most = 0;
  for (auto& [c, n] : counts) most = std::max(most, n);
  EXPECT_GE(counts.size(), 3u);
  // For 1280 by 720 there are 640 * 360 = 230400 samples, so more than 115 of them must differ
  // from the commonest colour.
  EXPECT_GT(total - most, total / 2000) << "nearly one colour";
  // The map is ordered by colour, so its first entry is the lowest value. The picture is all black
  // when that value is 0 and one colour holds all samples.
  EXPECT_NE(counts.begin()->first == 0 && most == total, true) << "all black";
}

}  // namespace

TEST(RenderScreenshot, TheMainMenuIsNotBlankAndShowsText) {
  testing_game::TestGame tg;  // the shell, root "Main"
  tg.stage().advance(10000);  // past any loading screen, to the main menu
  auto hook = app::screenshotHook(*tg.game);
  ASSERT_TRUE(hook);
  std::string file = shotDir() + "/main_menu.png", why;
  ASSERT_TRUE(hook(file, why)) << why;
  Image img;
  // Reads the file back instead of looking at the screen in memory, so the PNG writing is tested
  // along with the drawing.
  ASSERT_TRUE(app::readPng(file, img.w, img.h, img.rgb, why)) << why;
  EXPECT_EQ(img.w, stage::kScreenW);
  EXPECT_EQ(img.h, stage::kScreenH);
  expectNotBlank(img);
  // Text shows: drawing without texts changes many pixels.
  app::OffscreenScreen with, without;
  without.renderer().setDrawText(false);
  with.draw(tg.stage());
  without.draw(tg.stage());
  EXPECT_GT(countDiffering(with, without, 0, 0, stage::kScreenW, stage::kScreenH), 200);
}

TEST(RenderScreenshot, TheProgramWritesAScreenshotFromAScript) {
  std::string dir = shotDir();
  std::string script = dir + "/shot.vms", png = dir + "/scripted.png";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
  // script before the program is started.
  std::ofstream(script) << "wait 10000\nscreenshot " << png << "\n";
  // Removes a picture left by an earlier run in the same directory, which could otherwise pass for
  // this run's result. A missing file is no error here.
  fs::remove(png);
  // Both display variables are taken out of the environment, so the program has to draw its
  // screenshot without a display server.
  std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + VM_BINARY + " --script " +
                    script + " > " + dir + "/out.txt 2>&1";
  int rc = std::system(cmd.c_str());
  // system() returns a wait status and not the exit code. Checking for a normal exit first keeps a
  // shell ended by a signal from being read as an exit code.
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << testing_game::readFile(dir + "/out.txt");
  Image img;
  std::string why;
  ASSERT_TRUE(app::readPng(png, img.w, img.h, img.rgb, why)) << why;
  EXPECT_EQ(img.w, stage::kScreenW);
  expectNotBlank(img);
}

TEST(RenderScreenshot, WithoutAnyFontTheGameGoesOnAndSaysSoOnce) {
  std::string dir = shotDir();
  // This font configuration names a cache directory and no font directory, so fontconfig finds no
  // fonts whatever the machine has installed. The cache stays in the test's own directory.
  std::string conf = dir + "/empty-fonts.conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                         "<fontconfig><cachedir>"
                      << dir << "/fc-cache</cachedir></fontconfig>\n";
  std::string script = dir + "/nofont.vms", png = dir + "/nofont.png";
  std::ofstream(script) << "wait 10000\nscreenshot " << png << "\n";
  std::string err = dir + "/nofont.err";
  // Standard output is thrown away and the error stream goes to a file of its own, so that the
  // line count below sees nothing but error output.
  std::string cmd = "env FONTCONFIG_FILE=" + conf + " " + VM_BINARY + " --script " + script +
                    " > /dev/null 2> " + err;
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  std::string text = testing_game::readFile(err);
  EXPECT_NE(text.find("no font"), std::string::npos) << text;
  // Exactly one line on the error stream: the message is not repeated for each text or frame, and
  // nothing else is reported.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_TRUE(fs::exists(png));
}

// The directory in the path does not exist. The hook has to return false and fill why, which
// starts out empty, so the text must come from the hook.
TEST(RenderScreenshot, AnUnwritableFileIsAFailureNotACrash) {
  testing_game::TestGame tg;
  auto hook = app::screenshotHook(*tg.game);
  std::string why;
  EXPECT_FALSE(hook("/no/such/dir/x.png", why));
  EXPECT_FALSE(why.empty());
}
