// Language tables, the lookup on them and the labels that show their texts.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>

#include "shell/lang.h"
#include "shell/settings.h"
#include "shell_support.h"

using shell::Main;
using shell_test::kToMenu;
using shell_test::mainOf;
using shell_test::withFixtureRoom;
using testing_game::TestGame;

namespace lang = shell::lang;

TEST(Lookup, FirstMatchingLineWinsAndEverythingElseIsLeftAlone) {
  // The order of the lines matters: NEXT and LEVEL_1 appear twice to prove that the first one
  // wins, and LEVEL_10 stands before LEVEL_1. The byte order mark can run straight into IDS only
  // because a hex escape ends at the first character that is not a hex digit.
  const std::string table =
      "\xEF\xBB\xBFIDS_TR_NEXT=first\n"
      "// IDS_TR_PLAY=a comment, never a match\n"
      "//IDS_TR_Title=commented out\n"
      "\n"
      "IDS_TR_Title=Vaultmere\n"
      "IDS_TR_LEVEL_10=level 10 \n"
      "IDS_TR_LEVEL_1=level 1 \n"
      "IDS_TR_LEVEL_1= second line\n"
      "IDS_TR_CUT=kept|dropped|also dropped\n"
      "IDS_TR_BAR|=never: the key ends at the bar\n"
      "IDS_TR_EMPTY=\n"
      "IDS_TR_CR=ends in CR\r\n"
      "IDS_TR_NEXT=second\n"
      "IDS_TR_LAST=no line end";
  std::string text = lang::decode(table);
  auto lines = lang::splitLines(text);
  struct Case {
    const char* key;
    // nullopt means that no line has the key; an empty string means that the line is there with
    // nothing after the key, as for IDS_TR_EMPTY=.
    std::optional<std::string> text;
  } cases[] = {
      {"IDS_TR_NEXT=", "first"},  // the first line of the table, BOM dropped
      {"IDS_TR_Title=", "Vaultmere"},    {"IDS_TR_PLAY=", std::nullopt},
      {"IDS_TR_LEVEL_1=", "level 1 "},  // the "=" keeps LEVEL_10 out; blanks kept
      {"IDS_TR_LEVEL_10=", "level 10 "}, {"IDS_TR_CUT=", "kept"},
      {"IDS_TR_BAR|=", std::nullopt},    {"IDS_TR_EMPTY=", ""},
      {"IDS_TR_CR=", "ends in CR\r"},  // LF ends a line, nothing else
      {"IDS_TR_LAST=", "no line end"},   {"IDS_TR_MISSING=", std::nullopt},
      {"IDS_TR_NEX", "T=first"},  // a key is whatever the caller hands over
  };
  // find matches the start of a line and returns what follows up to the first bar. The key
  // IDS_TR_NEX therefore finds the line IDS_TR_NEXT=first and gives T=first, and a key that holds
  // a bar can never match.
  for (auto& c : cases) EXPECT_EQ(lang::find(lines, c.key), c.text) << c.key;
  EXPECT_EQ(lang::decode("IDS_TR_X=y"), "IDS_TR_X=y");  // no mark: nothing dropped
  EXPECT_EQ(lang::find(lang::splitLines(std::string_view()), "IDS_TR_X="), std::nullopt);
}

TEST(Lookup, AMissedKeyGivesAnEmptyTextNotTheLastOne) {
  TestGame g;
  Main& m = mainOf(g);
  EXPECT_EQ(m.textFor("IDS_TR_NEXT="), "next");
  // The hit just before leaves "next" as the last result, so a lookup that kept the old value on a
  // miss would give "next" here instead of an empty text.
  EXPECT_EQ(m.textFor("IDS_TR_NO_SUCH_KEY="), "");
  EXPECT_EQ(m.member("commanString2")->asString(), "");
  EXPECT_EQ(m.textFor("IDS_TR_LEVEL_11="), "level 11 ");
  EXPECT_EQ(m.missedKeys(), (std::set<std::string>{"1 IDS_TR_NO_SUCH_KEY="}));
}

TEST(Tables, AllThirtyThreeAreBuiltInWithTheirMarkAndLineEnds) {
  auto& langs = lang::languages();
  for (int i = 1; i <= shell::kLanguages; ++i) {
    std::string_view bytes = lang::tableBytes(i);
    ASSERT_FALSE(bytes.empty()) << langs[size_t(i)].table;
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << langs[size_t(i)].table;
    // find keeps a CR as part of the text, so a table with CR LF line ends would put a stray
    // character on its labels.
    EXPECT_EQ(bytes.find('\r'), std::string_view::npos) << langs[size_t(i)].table;
    // Every key of the English table stands in every table.
    std::string enText = lang::decode(lang::tableBytes(1)), hereText = lang::decode(bytes);
    auto en = lang::splitLines(enText);
    auto here = lang::splitLines(hereText);
    for (auto line : en) {
      if (line.rfind("IDS_TR_", 0) != 0) continue;
      std::string key(line.substr(0, line.find('=') + 1));
      EXPECT_TRUE(lang::find(here, key).has_value()) << langs[size_t(i)].table << " " << key;
    }
  }
  EXPECT_EQ(lang::tableBytes(0), "");
  EXPECT_EQ(lang::tableBytes(34), "");
}

TEST(Tables, TheEnglishTextsAndTheNamedTranslations) {
  struct Case {
    int table;
    const char* key;
    const char* text;
  } cases[] = {
      {1, "IDS_TR_PLAY=", "play"},
      {1, "IDS_TR_ARE_YOU_SURE=", "are you sure"},
      {1, "IDS_TR_YES=", "yes"},
      {1, "IDS_TR_NO=", "no"},
      {1, "IDS_TR_MORE_GAMES=", "More Escape Games"},
      {1, "IDS_TR_NEXT=", "next"},
      {1, "IDS_TR_OPTION=", "option"},
      {1, "IDS_TR_MENU=", "menu"},
      {1, "IDS_TR_LEVEL_SELECT=", "level select"},
      {1, "IDS_TR_WALKTHROUGH=", "walkthrough"},
      {1, "IDS_TR_SOUND_ON=", "sound on"},
      {1, "IDS_TR_SOUND_OFF=", "sound off"},
      {1, "IDS_TR_OVER_ALL_TIME=", "over all time"},
      {1, "IDS_TR_GAME_SCORE=", "game score"},
      {1, "IDS_TR_LEVEL_SCORE=", "Level Score"},
      {1, "IDS_TR_REPLAY=", "replay"},
      {1, "IDS_TR_CONGRATULATION=", "congratulations"},
      {1, "IDS_TR_LEVEL_1=", "level 1 "},
      {1, "IDS_TR_LEVEL_9=", "level 9 "},
      {1, "IDS_TR_LEVEL_11=", "level 11 "},
      {1, "IDS_TR_LEVEL_12=", "level 12 "},
      {1, "IDS_TR_LEVEL_13=", " level 13 "},
      {1, "IDS_TR_LEVELCOM_1=", "level 1 completed"},
      {1, "IDS_TR_LEVELCOM_13=", "level 13 completed"},
      {1, "IDS_TR_Title=", shell::settings::kGameTitle},
      {5, "IDS_TR_PLAY=", "spielen"},
      {6, "IDS_TR_NEXT=", "prossimo"},
  };
  for (auto& c : cases) {
    std::string text = lang::decode(lang::tableBytes(c.table));
    auto lines = lang::splitLines(text);
    // A missing key becomes (none), which no case expects, so the failure message shows it apart
    // from an empty text. Blanks count: the level 13 text has one on each side.
    EXPECT_EQ(lang::find(lines, c.key).value_or("(none)"), c.text) << c.table << " " << c.key;
  }
  // Italian begins with its "next" line.
  EXPECT_EQ(lang::decode(lang::tableBytes(6)).rfind("IDS_TR_NEXT=prossimo\n", 0), 0u);
}

// Every screen, panel and label in every language: no caption asks for a
// key its table lacks, and none is left empty.
TEST(Tables, EveryCaptionOfEveryScreenInEveryLanguage) {
  for (int i = 1; i <= shell::kLanguages; ++i) {
    app::GameOptions o = withFixtureRoom();
    o.fakeAds = true;
    // The false keeps the game from starting by itself: strloc has to be in the store before
    // start, so that the loading screen and everything after it use language i.
    TestGame g(o, false);
    g.game->services().store->set("strloc", i);
    g.game->start();
    Main& m = mainOf(g);
    std::vector<std::string> empty;
    // The lambda gets itself as an argument so that it can walk the children. Its return type has
    // to be written out, because it is called inside its own body before a type could be deduced.
    auto checkTexts = [&](stage::Clip& c, auto& self) -> void {
      if (c.name() == "txt" && c.text().empty()) empty.push_back(c.path());
      for (auto& ch : c.children()) self(*ch, self);
    };
    ASSERT_EQ(g.run(kToMenu), 0) << g.err;
    checkTexts(m, checkTexts);
    for (const char* s : {"levelpage", "addlevel"}) {
      m.showScreen(s);
      g.stage().flush();
      checkTexts(m, checkTexts);
    }
    m.optionsFunc();
    g.stage().flush();
    m.muteFunc();  // the toggle's other face
    g.stage().flush();
    checkTexts(m, checkTexts);
    for (int lev = 1; lev <= shell::kLevels; ++lev) {
      m.setLev(lev);
      m.showScreen("escapepage");
      g.stage().flush();
      checkTexts(m, checkTexts);
    }
    m.showTotals();
    g.stage().flush();
    checkTexts(m, checkTexts);
    m.showScreen("compage");
    g.stage().flush();
    checkTexts(m, checkTexts);
    for (auto& miss : m.missedKeys()) ADD_FAILURE() << "missed " << miss;
    for (auto& e : empty) ADD_FAILURE() << "language " << i << ": " << e << " is empty";
  }
}

TEST(Labels, FetchOneTurnAfterTheirScreenAndNotAfterLeaving) {
  TestGame g;
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  Main& m = mainOf(g);
  m.showScreen("levelpage");
  // The screen's set-up has run; the labels have not yet.
  EXPECT_EQ(m.at_path("coml.comlevel.levl7.txt").text(), "");
  EXPECT_EQ(m.at_path("coml.comlevel.levl7").currentFrame(), 2);
  g.stage().flush();
  // Each label read its own lookup.
  for (int n = 1; n <= 12; ++n)
    EXPECT_EQ(m.at_path("coml.comlevel.levl" + std::to_string(n) + ".txt").text(),
              "level " + std::to_string(n) + " ");
  EXPECT_EQ(m.at_path("coml.comlevel.levl13.txt").text(), " level 13 ");
  EXPECT_EQ(m.at_path("levtitle.txt").text(), "level select");

  // A label gone before its turn fetches nothing.
  auto gone = g.stage().make("dfdsf_3489", "gone");
  // The label is added and discarded within one turn. The variable gone still holds the clip
  // afterwards, so its text can be read even though the screen no longer has it.
  m.addChild(gone);
  m.discardChild(gone.get());
  // This lookup leaves a known key in commanString1. If the discarded label still fetched its text
  // during the flush, its own key would replace this one.
  m.textFor("IDS_TR_YES=");
  g.stage().flush();
  EXPECT_EQ(gone->at("txt").text(), "");
  EXPECT_EQ(m.member("commanString1")->asString(), "IDS_TR_YES=");
}

TEST(Labels, TheLevelCompletedHeadingNamesTheLevelPlayed) {
  TestGame g;
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  Main& m = mainOf(g);
  for (int lev : {9, 12, 13}) {
    m.setLev(lev);
    // Leaving for levelpage first makes each round a new arrival at escapepage; otherwise the
    // second and third rounds would start on the screen they ask for.
    m.showScreen("levelpage");
    m.showScreen("escapepage");
    g.stage().flush();
    EXPECT_EQ(m.at_path("levelcom.txt").text(), "level " + std::to_string(lev) + " completed");
  }
}

TEST(Labels, TheMainMenuFillsItsOwnTextsOnlyWhileItShows) {
  TestGame g;
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  Main& m = mainOf(g);
  EXPECT_EQ(m.at_path("play_btn.txt").text(), "play");
  EXPECT_EQ(m.at_path("title1.txt").text(), "Vaultmere");
  EXPECT_EQ(m.at_path("gamesClose_mc.aru.txt").text(), "are you sure");
  // Elsewhere the lookups leave the main menu's controls (gone) alone.
  for (const char* s : {"levelpage", "addlevel", "escapepage", "compage"}) {
    m.showScreen(s);
    g.stage().flush();
    // A lookup is made by hand on each screen; one that still reached for the main menu's controls
    // would name clips that are gone, and those names would turn up in missingNames below.
    m.textFor("IDS_TR_NEXT=");
  }
  m.showTotals();
  g.stage().flush();
  for (auto& miss : g.stage().missingNames())
    ADD_FAILURE() << miss.where << " frame " << miss.frame << " has no " << miss.name;
}

// After a language is chosen, whatever a shell screen, panel or dialog
// shows in words (texts, captions, check box labels) comes from that
// language's table, or is a name that is the same in every language (the
// chooser's entries, the other games' titles). Rooms are left out: they are
// not the shell's.
TEST(Labels, EveryWordOnEveryShellScreenFollowsTheChosenLanguage) {
  const int german = 5;
  std::set<std::string> allowed;
  std::string table = lang::decode(lang::tableBytes(german));
  for (auto line : lang::splitLines(table))
    if (line.rfind("IDS_TR_", 0) == 0) allowed.insert(std::string(line.substr(line.find('=') + 1)));
  for (int i = 1; i <= shell::kLanguages; ++i) {
    const auto& l = lang::languages()[size_t(i)];
    allowed.insert(l.name);
    std::string face = l.face;  // the flag pictures show their face's name
    // toupper is defined only for EOF and values that fit an unsigned char, and a char may be
    // negative, so the cast has to come first.
    for (char& ch : face) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    allowed.insert(face);
  }
  for (auto& game : shell::settings::kOtherGamesList) allowed.insert(game.title);

  auto hasWords = [](const std::string& s) {
    // A byte of 0x80 or more belongs to a UTF-8 character outside ASCII, so such letters count as
    // words although isalpha may not know them. A text of digits and signs only, such as a score
    // of 83333, is passed over.
    for (unsigned char ch : s)
      if (std::isalpha(ch) || ch >= 0x80) return true;
    return false;
  };
  auto foreign = [&](Main& m) {
    std::vector<std::string> out;
    auto walk = [&](stage::Clip& c, auto& self) -> void {
      // A hidden clip ends the walk for everything beneath it. The room is recognised by its name
      // and by hanging directly from Main, so a clip called cont_mc elsewhere is still checked.
      if (!c.visible() || (c.name() == "cont_mc" && c.parent() == &m)) return;
      for (const std::string& s : {c.text(), c.look().caption, c.checkLabel()})
        if (hasWords(s) && !allowed.count(s)) out.push_back(c.path() + " \"" + s + "\"");
      for (auto& ch : c.children()) self(*ch, self);
    };
    walk(m, walk);
    return out;
  };

  // Chosen during the run, on the main menu.
  {
    app::GameOptions o;
    o.fakeAds = true;
    TestGame g(o);
    // Hovering over the combobox comes before the tap, which goes to Main.langbox.lb5.txt for
    // table 5.
    ASSERT_EQ(g.run(std::string(kToMenu) + "hover Main.combobox\ntap Main.langbox.lb" +
                    std::to_string(german) + ".txt\n"),
              0)
        << g.err;
    Main& m = mainOf(g);
    // The steps share one game and build on each other, so their order matters: the options panel
    // opens over the game screen, and muteFunc then acts while that panel is up.
    struct Step {
      const char* where;
      std::function<void()> go;
    } steps[] = {
        {"main menu", [] {}},
        {"level page", [&] { m.showScreen("levelpage"); }},
        {"more-games panel", [&] { m.showGamesPanel(); }},
        {"game screen of the remote room",
         [&] {
           m.setLev(shell::kLevels);
           m.showScreen("addlevel");
         }},
        {"options panel", [&] { m.optionsFunc(); }},
        {"options panel, muted", [&] { m.muteFunc(); }},
        {"level complete",
         [&] {
           m.setLev(9);
           m.showScreen("escapepage");
         }},
        {"totals", [&] { m.showTotals(); }},
        {"final page", [&] { m.showScreen("compage"); }},
        {"exit confirmation", [&] { m.handleKeys(); }},
    };
    for (auto& s : steps) {
      // Labels fetch their texts one turn after their screen, so the flush has to come before the
      // walk; without it the walk would meet empty texts and find nothing to report.
      s.go();
      g.stage().flush();
      for (auto& f : foreign(m)) ADD_FAILURE() << s.where << ": " << f;
    }
  }
  // Stored from an earlier run: the loading screen speaks it too.
  {
    TestGame g({}, false);
    // The choice is stored before start, and no script is run, so the game is still on the loading
    // screen when its texts are checked.
    g.game->services().store->set("strloc", german);
    g.game->start();
    g.stage().flush();
    for (auto& f : foreign(mainOf(g))) ADD_FAILURE() << "loading screen: " << f;
  }
}
