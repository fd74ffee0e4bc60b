// Ads offered through the ad layer, links opened per control, the music
// under the options panel, and the more-games panel's entries and arrows.
#include <gtest/gtest.h>

#include "platform/fakes.h"
#include "platform/stand_in_ads.h"
#include "shell/settings.h"
#include "shell_support.h"

using platform::AdKind;
using shell::Main;
using shell_test::kToMenu;
using shell_test::mainOf;
using shell_test::withFixtureRoom;
using testing_game::TestGame;

namespace settings = shell::settings;

namespace {

app::GameOptions fakeAds(app::GameOptions o = {}) {
  o.fakeAds = true;
  return o;
}

// The level is set before the screen is shown because a room may read it at once: the fixture room
// starts its timer with main.lev() in its first frame. A null design leaves the room choice alone,
// so a design given for a level in an earlier call still holds when that level is entered again.
void enter(TestGame& g, int level, const char* design = nullptr) {
  Main& m = mainOf(g);
  if (design) m.useRoomDesign(level, design);
  m.setLev(level);
  m.showScreen("addlevel");
  g.stage().flush();
}

}  // namespace

TEST(Ads, TheBannerIsUpFromTheLoadingScreenOnOverEveryScreen) {
  TestGame g;
  auto* ads = g.game->standInAds;
  ASSERT_NE(ads, nullptr);
  // The pointer is kept and compared after each screen change below, so a banner that was removed
  // and built anew would fail.
  stage::Clip* banner = ads->onScreen(AdKind::Banner);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(g.stage().root()->currentFrame(), shell::kLoadingFrame);
  auto box = banner->bounds();
  ASSERT_TRUE(box);
  EXPECT_DOUBLE_EQ(box->w, 320);
  EXPECT_DOUBLE_EQ(box->h, 50);
  EXPECT_DOUBLE_EQ(box->x, (stage::kScreenW - 320) / 2.0);
  EXPECT_DOUBLE_EQ(box->bottom(), stage::kScreenH);
  EXPECT_EQ(ads->appId(), settings::kAdAppId);
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  Main& m = mainOf(g);
  for (const char* s : {"levelpage", "addlevel", "escapepage", "compage", "playPage"}) {
    m.showScreen(s);
    g.stage().flush();
    EXPECT_EQ(ads->onScreen(AdKind::Banner), banner) << s;
    EXPECT_TRUE(banner->visible()) << s;
  }
}

TEST(Ads, TheFirstOfferLoadsALaterOneShows) {
  TestGame g;
  auto* ads = g.game->standInAds;
  // Opening the panel makes an offer. With no ad ready, that offer only starts a load, and 500 ms
  // later the load has not finished.
  ASSERT_EQ(g.run(std::string(kToMenu) + shell_test::enterLevel(1) +
                  "tap Main.options\n"
                  "wait 500\n"),
            0)
      << g.err;
  EXPECT_EQ(ads->onScreen(AdKind::Interstitial), nullptr);
  EXPECT_FALSE(ads->ready(AdKind::Interstitial));
  ASSERT_EQ(g.run("tap Main.optionsPanel.closeOp\nwait 3000\n"), 0) << g.err;
  EXPECT_TRUE(ads->ready(AdKind::Interstitial));
  // Ready: the next opening shows it over the game, until it is closed.
  ASSERT_EQ(g.run("tap Main.options\n"
                  "expect Main.adLayer.ad_interstitial visible true\n"),
            0)
      << g.err;
  // Showing uses the ad up at once: it stops being ready while it is still on the screen.
  EXPECT_FALSE(ads->ready(AdKind::Interstitial));
  // A script gives a non-zero result when a step fails, and here the tap on closeOp has to fail
  // under the ad. The panel stays open, so the next script closes the ad first and then the panel.
  EXPECT_NE(g.run("wait 500\ntap Main.optionsPanel.closeOp\n"), 0);  // covered
  ASSERT_EQ(g.run("tap Main.adLayer.ad_interstitial.close_ad\n"
                  "tap Main.optionsPanel.closeOp\n"
                  "wait 500\n"
                  // Used up: this opening only asks for another.
                  "tap Main.options\n"),
            0)
      << g.err;
  EXPECT_EQ(ads->onScreen(AdKind::Interstitial), nullptr);
}

TEST(Ads, TheBackKeyOverAFullScreenAdClosesItAndTheQuestionCanBeAnswered) {
  for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    TestGame g;
    auto* ads = g.game->standInAds;
    ASSERT_EQ(g.run(std::string(kToMenu) + shell_test::enterLevel(1) + "wait 100\n"), 0) << g.err;
    ads->load(kind, "unit");
    g.stage().advance(platform::StandInAds::kReadyAfterMs);
    ads->show(kind);
    ASSERT_NE(ads->onScreen(kind), nullptr);
    // One back key does two things: it takes the ad away and raises the exit question. The tap on
    // no_btn comes with no wait or second key, so it would fail if the ad still covered the
    // button.
    ASSERT_EQ(g.run("key back\n"
                    "tap Main.gamesClose_mc.no_btn\n"
                    "wait 700\n"
                    "expect Main.gamesClose_mc visible false\n"
                    "expect screen addlevel\n"),
              0)
        << g.err;
    EXPECT_EQ(ads->onScreen(kind), nullptr);
    EXPECT_NE(ads->onScreen(AdKind::Banner), nullptr);  // the banner stays
  }
}

TEST(Ads, OffersNeverWaitAndReadyAdsAreShownOnce) {
  TestGame g(fakeAds());
  auto& calls = g.game->fakeAds->calls;
  // Start-up alone produces these three calls, in this order: the app id is configured before the
  // first load. They are cleared afterwards so that the lists below hold only what interAdFun
  // causes.
  EXPECT_EQ(calls, (std::vector<std::string>{"configure vaultmere-app-7d41c0",
                                             "load banner vaultmere-banner-01", "show banner"}));
  calls.clear();
  Main& m = mainOf(g);
  m.interAdFun();
  m.interAdFun();
  // Each offer made with nothing ready asks for a load and returns, even when the previous request
  // is still unanswered, so two offers give two loads and no show.
  EXPECT_EQ(calls, (std::vector<std::string>{"load interstitial vaultmere-interstitial-01",
                                             "load interstitial vaultmere-interstitial-01"}));
  calls.clear();
  // makeReady takes the place of a finished load. The first offer then shows the ad and uses it
  // up; the second finds none and goes back to loading. Showing does not itself request the next
  // ad.
  g.game->fakeAds->makeReady(AdKind::Interstitial);
  m.interAdFun();
  m.interAdFun();
  EXPECT_EQ(calls, (std::vector<std::string>{"show interstitial",
                                             "load interstitial vaultmere-interstitial-01"}));
}

TEST(Ads, EachArrivalAtTheLevelCompleteScreenOffersTheVideo) {
  TestGame g(withFixtureRoom(fakeAds()));
  auto& calls = g.game->fakeAds->calls;
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  enter(g, 4, "shellFixtureRoom");
  g.stage().advance(60000);
  calls.clear();
  // The fixture room scores and saves on the press but changes the screen 500 ms later, so the
  // script has to wait that long before it expects escapepage.
  ASSERT_EQ(g.run("tap bgClip.exit_btn\nwait 500\nexpect screen escapepage\n"
                  "expect Main.levelscore_txt text 83333\n"),
            0)
      << g.err;
  EXPECT_EQ(calls, (std::vector<std::string>{"load rewarded vaultmere-rewarded-01"}));
  // Replayed with a video ready: shown, and the screen is the same.
  calls.clear();
  g.game->fakeAds->makeReady(AdKind::Rewarded);
  ASSERT_EQ(g.run("tap Main.nextbtnn\n"), 0) << g.err;
  // No design is passed: the one set for level 4 above still applies. This round lasts about one
  // second instead of a minute, yet the screen must show the same 83333.
  enter(g, 4);
  ASSERT_EQ(g.run("wait 1000\ntap bgClip.exit_btn\nwait 500\n"
                  "expect Main.levelscore_txt text 83333\n"
                  "expect Main.nextbtnn visible true\n"),
            0)
      << g.err;
  EXPECT_EQ(calls, (std::vector<std::string>{"show rewarded"}));
}

TEST(Ads, TheStandInVideoPlaysOverTheLevelCompleteScreen) {
  TestGame g(withFixtureRoom());
  auto* ads = g.game->standInAds;
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  // The first arrival finds no video and starts a load; the 4000 ms of play in the second round
  // give it time to finish, so the second arrival shows it.
  for (int round = 0; round < 2; ++round) {
    enter(g, 5, "shellFixtureRoom");
    ASSERT_EQ(g.run("wait 4000\ntap bgClip.exit_btn\nwait 500\nexpect screen escapepage\n"), 0)
        << g.err;
    if (round == 0) {
      EXPECT_EQ(ads->onScreen(AdKind::Rewarded), nullptr);
      ASSERT_EQ(g.run("tap Main.nextbtnn\n"), 0) << g.err;
    }
  }
  ASSERT_NE(ads->onScreen(AdKind::Rewarded), nullptr);
  ASSERT_EQ(g.run("tap Main.adLayer.ad_rewarded.close_ad\ntap Main.nextbtnn\n"
                  "expect screen levelpage\n"),
            0)
      << g.err;
}

TEST(Links, EachControlOpensItsLink) {
  struct Case {
    const char* screen;  // label, or "totals"
    int lev;
    const char* control;
    std::string url;
  } cases[] = {
      {"playPage", 0, "Main.Rate_mc", settings::kGameStorePage},
      {"levelpage", 0, "Main.more_btn", settings::kMakerStorePage},
      {"escapepage", 3, "Main.Rate_mc", settings::kGameStorePage},
      {"escapepage", 3, "Main.more_btn", settings::kMakerStorePage},
      {"totals", 0, "Main.Rate_mc", settings::kGameStorePage},
      {"totals", 0, "Main.more_btn", settings::kMakerStorePage},
      {"compage", 0, "Main.more_btn", settings::kMakerStorePage},
      {"compage", 0, "Main.try_btn", settings::kMakerStorePage},
      {"compage", 0, "Main.try_btn2", settings::kMakerStorePage},
      {"compage", 0, "Main.rate_btn", settings::kGameStorePage},
      {"compage", 0, "Main.Rate_mc", ""},  // the final page's rate graphic opens nothing
      {"levelpage", 0, "Main.gamesPanel_mc.clip_mc.link1", settings::otherGameAddress(1)},
      {"levelpage", 0, "Main.gamesPanel_mc.clip_mc.link2", settings::otherGameAddress(2)},
  };
  // A new game for each case keeps the browser's record to that case's single tap, so the whole
  // list can be compared and a link opened twice would fail.
  for (auto& c : cases) {
    TestGame g(fakeAds());
    ASSERT_EQ(g.run(kToMenu), 0) << g.err;
    Main& m = mainOf(g);
    m.setLev(c.lev);
    if (std::string(c.screen) == "totals")
      m.showTotals();
    else
      m.showScreen(c.screen);
    if (std::string(c.control).find("gamesPanel_mc") != std::string::npos) m.showGamesPanel();
    ASSERT_EQ(g.run("wait 700\ntap " + std::string(c.control) + "\n"), 0) << g.err;
    auto& opened = g.game->fakeBrowser->opened;
    if (c.url.empty()) {
      EXPECT_TRUE(opened.empty()) << c.control;
    } else {
      EXPECT_EQ(opened, std::vector<std::string>{c.url}) << c.screen << " " << c.control;
    }
  }
}

TEST(Links, TheWalkthroughOfTheLevelPlayedLeavesThePanelOpen) {
  for (int lev : {1, 9, 13}) {
    TestGame g(fakeAds());
    ASSERT_EQ(g.run(kToMenu), 0) << g.err;
    enter(g, lev);
    ASSERT_EQ(g.run("tap Main.options\nwait 500\ntap Main.optionsPanel.walk_mc\n"
                    "expect Main panelOpen true\nexpect Main.stopPanel visible true\n"
                    "expect Main.optionsPanel y 328\n"),
              0)
        << g.err;
    // kWalkthrough is indexed by the level number itself, so level 9 reads slot 9, unlike the
    // other games' list, where entry 7 sits in slot 6.
    EXPECT_EQ(g.game->fakeBrowser->opened,
              std::vector<std::string>{settings::kWalkthrough[size_t(lev)]});
  }
}

TEST(Links, MoreGamesEntriesOpenTheirOwnAddress) {
  TestGame g(fakeAds());
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  Main& m = mainOf(g);
  m.showScreen("levelpage");
  m.showGamesPanel();
  g.stage().advance(700);
  auto& strip = m.at_path("gamesPanel_mc.clip_mc");
  // Bring entries 7 and 17 into the window, then press each.
  struct Case {
    // Entry 7 takes six steps of 162 and gives 1170 - 972 = 198; entry 17 takes fourteen and gives
    // 1170 - 2268 = -1098. The last case goes back to 1170 for entry 3.
    double stripY;
    int entry;
  } cases[] = {{1170 - 6 * 162, 7}, {1170 - 14 * 162, 17}, {1170, 3}};
  for (auto& c : cases) {
    strip.setY(c.stripY);
    ASSERT_EQ(g.run("tap Main.gamesPanel_mc.clip_mc.link" + std::to_string(c.entry) + "\n"), 0)
        << g.err;
    EXPECT_EQ(g.game->fakeBrowser->opened.back(), settings::otherGameAddress(c.entry));
    EXPECT_EQ(strip.y(), c.stripY);  // the panel does not change
  }
  EXPECT_EQ(settings::otherGameAddress(7),
            std::string(settings::kStoreDetailsPage) + settings::kOtherGamesList[6].appId);
  // Entries run from 1 to 17, so 0 and 18 are the nearest numbers outside; both give an empty
  // address instead of reading past the list.
  EXPECT_EQ(settings::otherGameAddress(0), "");
  EXPECT_EQ(settings::otherGameAddress(18), "");
}

TEST(MoreGames, ArrowsPulseWithAPauseBetweenRepeats) {
  TestGame g(fakeAds());
  stage::Clip& up = mainOf(g).at_path("gamesPanel_mc.up_mc");
  EXPECT_DOUBLE_EQ(up.scaleX(), 1);
  // The checks fall at 500, 650, 1200 and 1900 ms. The scale is at its ends at 500, 1200 and 1900,
  // each 700 ms apart, and 650 lies in the pause, where the arrow holds 1.2 before shrinking.
  g.stage().advance(500);
  EXPECT_DOUBLE_EQ(up.scaleX(), 1.2);
  EXPECT_DOUBLE_EQ(up.scaleY(), 1.2);
  g.stage().advance(150);  // the pause
  EXPECT_DOUBLE_EQ(up.scaleX(), 1.2);
  g.stage().advance(550);
  EXPECT_DOUBLE_EQ(up.scaleX(), 1);
  g.stage().advance(700);
  EXPECT_DOUBLE_EQ(up.scaleX(), 1.2);
  EXPECT_TRUE(g.stage().tweening(mainOf(g).at_path("gamesPanel_mc.down_mc")));
}

TEST(Music, MutedStaysSilentThroughTheMenuAndUnmutingStartsAfresh) {
  TestGame g(fakeAds());
  auto& calls = g.game->fakeSound->calls;
  auto& playing = g.game->fakeSound->playingNow;
  ASSERT_EQ(g.run(std::string(kToMenu) + shell_test::enterLevel(2) +
                  "tap Main.options\nwait 500\ntap Main.optionsPanel.sound\n"),
            0)
      << g.err;
  EXPECT_TRUE(playing.empty());
  calls.clear();
  // The menu button stops all sounds; the main menu, muted, starts none;
  // neither does coming back to the foreground.
  ASSERT_EQ(g.run("tap Main.optionsPanel.menuBtn\ndeactivate\nactivate\n"), 0) << g.err;
  EXPECT_EQ(calls, (std::vector<std::string>{"stopAll", "stopAll", "stopAll"}));
  EXPECT_TRUE(playing.empty());
  // Unmuting plays the track from its start.
  calls.clear();
  // The tap that muted the sound was made before the trip to the main menu. Frame 2 on the newly
  // opened panel shows that the choice lasted, so the next tap unmutes.
  ASSERT_EQ(g.run(shell_test::enterLevel(2) + "tap Main.options\nwait 500\n"
                                              "expect Main.optionsPanel.sound frame 2\n"
                                              "tap Main.optionsPanel.sound\n"),
            0)
      << g.err;
  EXPECT_EQ(calls, (std::vector<std::string>{"play bgSound 2147483647"}));
  // The level page from the panel keeps it playing.
  calls.clear();
  ASSERT_EQ(g.run("tap Main.optionsPanel.levelSelectBtn\n"), 0) << g.err;
  // No call at all means the track was neither stopped nor started again, and exactly one sound
  // remains.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(playing.size(), 1u);
}

TEST(OptionsPanel, CloseMenuAndLevelSelectActOncePerOpening) {
  TestGame g(fakeAds());
  ASSERT_EQ(g.run(kToMenu), 0) << g.err;
  enter(g, 3);
  Main& m = mainOf(g);
  ASSERT_EQ(g.run("tap Main.options\nwait 500\ntap Main.optionsPanel.closeOp\n"), 0) << g.err;
  // While it slides away, neither leaving control does anything.
  m.menuFunc();
  m.optionsLevSel();
  m.closeOptionsPanel();
  g.stage().flush();
  EXPECT_EQ(m.currentLabel(), "addlevel");
  EXPECT_FALSE(m.at("stopPanel").visible());
  g.stage().advance(500);
  EXPECT_DOUBLE_EQ(m.at("optionsPanel").y(), -540.15);
  // One interval for the level, one second a second.
  g.stage().advance(3000);
  // After the tap on closeOp 500 and then 3000 ms pass, 3.5 seconds in all, so a single one-second
  // interval counts 3. A second interval started by the repeated close would push the count
  // higher.
  EXPECT_EQ(m.timeCount(3), 3);
}
