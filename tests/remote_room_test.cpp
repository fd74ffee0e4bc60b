// Room 13 in the real game, on the real HTTP service and module loader,
// fetched from a loopback server that each test starts and stops itself.
#include "shell/remote_room.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/http_curl.h"
#include "platform/module_loader.h"
#include "remote_server.h"
#include "shell_support.h"

using remote_test::LoopbackServer;
using remote_test::Route;
using remote_test::waitReal;
using shell::Main;
using shell::RemoteRoom;
using shell_test::enterLevel;
using shell_test::kToMenu;
using testing_game::TestGame;

namespace {

const std::string kPath = "/games/vaultmere/level13.so";
const std::string kRoom = "Main.cont_mc.ldr.room13";

// A script line pressing one of the module room's controls.
std::string tap(const std::string& control) { return "tap " + kRoom + "." + control + "\n"; }

std::string sample() { return remote_test::readBytes(VM_LEVEL13_MODULE); }
std::string digestOf(const std::string& s) {
  return platform::sha256Hex(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

class RemoteRoomTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = RemoteRoom::settings();
    ASSERT_NE(server.port(), 0);
    bytes = sample();
    ASSERT_FALSE(bytes.empty()) << "the sample module is not built";
    server.route(kPath, Route(200, bytes));
    pointAt(server.url(kPath), digestOf(bytes));
  }
  void TearDown() override {
    game.reset();
    RemoteRoom::setSettings(saved_);
  }

  void pointAt(const std::string& url, const std::string& digest) {
    shell::RemoteRoomSettings s;
    s.URLArray[13] = url;
    s.digest = digest;
    RemoteRoom::setSettings(s);
  }

  TestGame& start() {
    platform::Services sv;
    sv.http = &http;
    sv.modules = &loader;
    app::GameOptions opts = shell_test::withFixtureRoom();
    opts.fakeAds = true;  // recorded, never drawn over the room
    game = std::make_unique<TestGame>(opts, sv);
    EXPECT_EQ(game->run(kToMenu), 0) << game->err;
    return *game;
  }
  Main& main() { return shell_test::mainOf(*game); }

  // Runs a script; fails the test with the runner's message.
  void run(const std::string& script) { ASSERT_EQ(game->run(script), 0) << game->err; }

  // Enters the game screen for level 13 through the level page.
  void enter13() {
    run(enterLevel(13));
    ASSERT_EQ(main().currentLabel(), "addlevel");
  }

  // Display frames until the download has ended (real time is what it takes).
  bool settle(int ms = 5000) {
    return waitReal([&] { return !RemoteRoom::fetching(main()); }, ms,
                    [&] { game->stage().frames(1); });
  }

  int modulesShown() {
    stage::Clip* cont = main().findPath("cont_mc");
    if (!cont) return 0;
    int n = 0;
    for (auto& c : cont->children()) n += c->name() == "ldr";
    return n;
  }

  LoopbackServer server;
  platform::CurlHttp http;
  platform::MemoryModuleLoader loader;
  std::unique_ptr<TestGame> game;
  std::string bytes;

 private:
  shell::RemoteRoomSettings saved_;
};

}  // namespace

TEST_F(RemoteRoomTest, AGoodModuleLoadsShowsAndCanBeCompleted) {
  start();
  // A built-in room first: it must not stay the current room in level 13.
  run(enterLevel(1));
  // Held here so that its address cannot be given to another clip.
  stage::ClipPtr level1 = main().bgClip().shared_from_this();
  main().showScreen("playPage");
  ASSERT_FALSE(level1->alive());

  enter13();
  EXPECT_TRUE(main().loader_mc().visible());
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requests(kPath), 1);
  EXPECT_FALSE(main().loader_mc().visible());
  EXPECT_FALSE(main().ophide().visible());
  ASSERT_EQ(modulesShown(), 1);
  // Added on top: the container's last child holds the module's room.
  EXPECT_EQ(main().cont_mc().children().back()->name(), "ldr");
  EXPECT_NE(&main().bgClip(), level1.get());
  EXPECT_TRUE(main().bgClip().alive());
  EXPECT_EQ(main().bgClip().parent(), nullptr);  // an empty clip, no room on screen

  // The room starts level 13's timer when it shows; lamps in the wall's order
  // open the door, and the door ends the level like a built-in room.
  game->stage().flush();
  auto interstitials = [&] {
    int n = 0;
    for (auto& c : game->game->fakeAds->calls) n += c.rfind("load interstitial", 0) == 0;
    return n;
  };
  run("wait 3000\n"
      "expect Main timeCount13 3\n" +
      tap("lamp1") +  // wrong first: every lamp goes out
      "expect " + kRoom + " lit 0\n" + tap("lamp2") + tap("door1") +  // still locked
      "expect screen addlevel\n" + tap("lamp3"));
  EXPECT_EQ(interstitials(), 0);
  // Lamps pressed in the moment before the door gives change nothing.
  auto expectRoom = [](const std::string& what) { return "expect " + kRoom + what + "\n"; };
  run(tap("lamp1") + tap("lamp2") + "wait 100\n" + tap("lamp3") + expectRoom(" lit 3") +
      expectRoom(".lamp2 caption \"lamp 2 (lit)\"") + "wait 100\n" + expectRoom(" open1 true") +
      tap("door1") +
      "expect Main.options visible false\n"
      "wait 499\n"
      "expect screen addlevel\n"
      "wait 1\n"
      "expect screen escapepage\n"
      "expect Main gameScore13 1666666\n"
      "expect Main.levelscore_txt text \"1666666\"\n"
      "expect store gameScore13 1666666\n"
      "expect store timeCount13 3\n");
  EXPECT_EQ(interstitials(), 1);  // the solved lamps asked the shell for an ad
}

TEST_F(RemoteRoomTest, AFailedFetchOrRefusedModuleAddsNothing) {
  std::string tampered = bytes;
  tampered[tampered.size() / 2] ^= 0x01;
  std::string wrongVersion = remote_test::readBytes(std::string(VM_TEST_MODULE_DIR) +
                                                    "/vaultmere_module_wrong_version.so");
  ASSERT_FALSE(wrongVersion.empty());
  const std::string garbage = "this is not a room";
  // One byte beyond what the HTTP service takes in.
  const std::string huge(platform::CurlHttp::kDefaultMaxBody + 1, 'x');
  const std::string refused =
      "http://127.0.0.1:" + std::to_string(LoopbackServer::refusedPort()) + kPath;
  struct Case {
    const char* what;
    std::string url;
    Route route;
    std::string digest;
    const char* said;  // on stderr; none while the fetch is still waiting
    int requests = 1;
  } cases[] = {
      {"a wrong digest", server.url("/tampered"), {200, tampered}, digestOf(bytes), "digest"},
      {"an empty body", server.url("/empty"), {200, ""}, digestOf(bytes), "the 0 bytes"},
      {"a 404", server.url("/missing"), {404, "not here"}, digestOf(bytes), "status 404"},
      // The right bytes under an error status are still not a room.
      {"an error status with the module's bytes",
       server.url("/error"),
       {500, bytes},
       digestOf(bytes),
       "status 500"},
      {"a refused connection", refused, {}, digestOf(bytes), "failed"},
      {"a truncated body",
       server.url("/cut"),
       {200, bytes, Route::Truncated},
       digestOf(bytes),
       "failed"},
      {"a body beyond the limit", server.url("/huge"), {200, huge}, digestOf(huge), "larger"},
      {"a redirect off the web",
       server.url("/away"),
       {302, "", Route::Full, 1, "Location: file://" + std::string(VM_LEVEL13_MODULE) + "\r\n"},
       digestOf(bytes),
       "failed"},
      {"redirects without end",
       server.url("/loop"),
       {302, "", Route::Full, 1, "Location: /loop\r\n"},
       digestOf(bytes),
       "failed",
       6},
      {"a server that never answers",
       server.url("/silent"),
       {200, bytes, Route::Silent},
       digestOf(bytes),
       nullptr},
      {"another interface version",
       server.url("/old"),
       {200, wrongVersion},
       digestOf(wrongVersion),
       "interface version"},
      {"bytes that are no module",
       server.url("/junk"),
       {200, garbage},
       digestOf(garbage),
       "does not load"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool ours = c.url != refused;
    const std::string path = ours ? c.url.substr(c.url.find('/', 8)) : "";
    if (ours) server.route(path, c.route);
    pointAt(c.url, c.digest);
    start();
    testing::internal::CaptureStderr();
    enter13();
    bool ended = settle(c.said ? 5000 : 500);
    // Some time more: no retry, nothing late.
    waitReal([] { return false; }, 100, [&] { game->stage().frames(1); });
    std::string err = testing::internal::GetCapturedStderr();
    if (c.said) {
      ASSERT_TRUE(ended);
      EXPECT_NE(err.find("room 13"), std::string::npos) << err;
      EXPECT_NE(err.find(c.said), std::string::npos) << err;
    } else {
      // No time-out of our own: the download indicator waits on.
      EXPECT_FALSE(ended);
      EXPECT_TRUE(RemoteRoom::fetching(main()));
      EXPECT_EQ(err.find("room 13"), std::string::npos) << err;
    }
    EXPECT_TRUE(main().loader_mc().visible());
    EXPECT_FALSE(main().ophide().visible());  // as the game screen showed it
    EXPECT_EQ(main().cont_mc().children().size(), 0u);
    if (ours) {
      EXPECT_EQ(server.requests(path), c.requests);
    }
    // The back key still offers the exit confirmation.
    run("key back\n"
        "expect Main.gamesClose_mc visible true\n"
        "tap Main.gamesClose_mc.no_btn\n"
        "wait 800\n"
        "expect Main.gamesClose_mc visible false\n"
        "expect screen addlevel\n");
    game.reset();
  }
}

TEST_F(RemoteRoomTest, LeavingDuringTheDownloadDropsItAndEnteringAgainFetchesAnew) {
  server.route(kPath, {200, bytes, Route::Held});  // the first answer stalls halfway
  start();
  enter13();
  ASSERT_TRUE(waitReal([&] { return server.requests(kPath) == 1; }, 5000,
                       [&] { game->stage().frames(1); }));
  ASSERT_TRUE(RemoteRoom::fetching(main()));
  // Away through the options panel while the bytes are still coming.
  run("tap Main.options\n"
      "wait 600\n"
      "tap Main.optionsPanel.levelSelectBtn\n"
      "expect screen levelpage\n"
      "frames 1\n");
  EXPECT_FALSE(RemoteRoom::fetching(main()));
  server.release();
  waitReal([] { return false; }, 200, [&] { game->stage().frames(1); });
  EXPECT_EQ(main().findPath("cont_mc"), nullptr);  // never shown on another screen

  // The next entry fetches again, and only its module is shown.
  run("tap Main.coml.comlevel.levl13\n");
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requests(kPath), 2);
  EXPECT_EQ(modulesShown(), 1);
  waitReal([] { return false; }, 200, [&] { game->stage().frames(1); });
  EXPECT_EQ(modulesShown(), 1);
  EXPECT_FALSE(main().loader_mc().visible());
}

TEST_F(RemoteRoomTest, StartingAgainInPlaceNeverShowsTwoModules) {
  server.route(kPath, {200, bytes, Route::Held});  // the first answer stalls halfway
  start();
  enter13();
  ASSERT_TRUE(waitReal([&] { return server.requests(kPath) == 1; }, 5000,
                       [&] { game->stage().frames(1); }));
  // The game screen's start runs again without the screen being left: the
  // running fetch is replaced, not joined by a second one.
  main().startFunc();
  server.release();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requests(kPath), 2);
  ASSERT_EQ(modulesShown(), 1);
  std::weak_ptr<stage::Clip> first = main().cont_mc().find("ldr")->shared_from_this();

  // And once more with a module on screen: the new one takes its place.
  main().startFunc();
  EXPECT_TRUE(main().loader_mc().visible());
  ASSERT_TRUE(settle());
  waitReal([] { return false; }, 200, [&] { game->stage().frames(1); });
  EXPECT_EQ(server.requests(kPath), 3);
  EXPECT_EQ(modulesShown(), 1);
  EXPECT_TRUE(first.expired() || !first.lock()->alive());
}

TEST_F(RemoteRoomTest, ClosingTheOptionsPanelStartsLevel13sTimer) {
  // No module ever arrives, so nothing but the panel starts the timer.
  pointAt("http://127.0.0.1:" + std::to_string(LoopbackServer::refusedPort()) + kPath,
          digestOf(bytes));
  start();
  testing::internal::CaptureStderr();
  enter13();
  ASSERT_TRUE(settle());
  testing::internal::GetCapturedStderr();
  run("wait 5000\n"
      "expect Main timeCount13 0\n"
      "tap Main.options\n"
      "wait 600\n"
      "tap Main.optionsPanel.closeOp\n"
      "wait 3000\n"
      "expect Main timeCount13 3\n");
}

TEST_F(RemoteRoomTest, TheProgramPlaysRoom13FromTheNetworkWhenAsked) {
  // The real program, headless, with its own exported symbols for the module.
  char dir[] = "/tmp/vm-remote-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string d = dir, script = d + "/room13.vms", log = d + "/log";
  std::string steps = std::string(kToMenu) + enterLevel(13) +
                      "wait 2000\n"
                      "expect Main.loader_mc visible false\n" +
                      tap("lamp2") + tap("lamp3") + tap("lamp1") + "wait 300\n" + tap("door1") +
                      "wait 600\n"
                      "expect screen escapepage\n";
  {
    std::ofstream f(script);
    f << steps;
  }
  std::string cmd = std::string("'") + VM_BINARY + "' --script '" + script +
                    "' --real-http --room13-url '" + server.url(kPath) + "' >'" + log + "' 2>&1";
  int rc = std::system(cmd.c_str());
  std::string out = remote_test::readBytes(log);
  std::system(("rm -rf '" + d + "'").c_str());
  EXPECT_EQ(rc, 0) << out;
  EXPECT_EQ(server.requests(kPath), 1) << out;
}
