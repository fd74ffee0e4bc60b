// What the game costs to show, measured in one run:
//  - the CPU per second of the still main menu in a real window (the frame
//    loop of the program), next to a bare SDL loop that redraws the same
//    primitives at the display rate in the same window;
//  - one drawn frame of the game (the clock advanced by a frame, the display
//    tree drawn with SDL's software renderer) on the busiest view of each
//    room and on a few screens, next to a bare SDL loop drawing the same
//    rectangles, shapes and texts;
//  - the game's peak memory while it shows the main menu.
// The window is the display's when there is one (DISPLAY), else SDL's dummy.
//
//   vaultmere_bench [--benchmark_filter=...]    VM_BENCH_DESIGN=NAME adds a screen
//                                               VM_BENCH_SECONDS=N the still run's length (5)
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/device.h"
#include "app/game.h"
#include "app/options.h"
#include "app/screen.h"
#include "app/text.h"
#include "app/window.h"
#include "runner/runner.h"
#include "shell/main.h"
#include "tests/shell_support.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// A game showing one screen, drawn off screen.
struct Scene {
  std::unique_ptr<app::Game> game;
  std::unique_ptr<app::OffscreenScreen> screen;

  explicit Scene(const std::string& design) {
    app::GameOptions go;
    go.memoryStore = true;
    go.rootDesign = design;
    go.extraScenes = {
        {"bench/busy.scene", readFile(std::string(VM_SOURCE_DIR) + "/bench/busy.scene")}};
    game = std::make_unique<app::Game>(go, platform::Services{});
    game->start();
    game->stage().advance(10000);  // past any loading screen
    if (design == "BenchBusy") {
      stage::Glow g;
      g.color = 0xffe080;
      for (const char* n : {"redbook", "dial", "slot3"})
        if (stage::Clip* c = game->root().find(n)) c->setGlow(g);
    }
    screen = std::make_unique<app::OffscreenScreen>();
    frame();
    frame();
  }

  // A room entered from the level page as a player would, shown at its
  // view with the most drawing.
  explicit Scene(int level) {
    app::GameOptions go;
    go.memoryStore = true;
    go.fakeAds = true;  // the room alone, no ad drawn over it
    game = std::make_unique<app::Game>(go, platform::Services{});
    game->start();
    std::string script =
        std::string(shell_test::kToMenu) + shell_test::enterLevel(level) + "wait 100\n";
    runner::Target t = app::scriptTarget(*game);
    std::istringstream in(script);
    std::ostringstream out, err;
    if (runner::runScript(t, in, "bench", out, err) != 0)
      std::fprintf(stderr, "level %d: %s", level, err.str().c_str());
    screen = std::make_unique<app::OffscreenScreen>();
    stage::Clip& room = shell::Main::of(game->stage()).bgClip();
    int best = room.currentFrame();
    size_t most = 0;
    for (int f = 1; f <= room.totalFrames(); ++f) {
      room.gotoAndStop(f);
      game->stage().advance(100);
      if (size_t n = drawOps(); n > most) most = n, best = f;
    }
    room.gotoAndStop(best);
    game->stage().advance(100);
    view = "level" + std::to_string(level) + " " +
           (room.currentLabel().empty() ? "frame " + std::to_string(best) : room.currentLabel());
    frame();
    frame();
  }

  size_t drawOps() {
    std::vector<app::DrawOp> ops;
    screen->renderer().setRecorder(&ops);
    screen->renderer().draw(game->stage(), stage::kScreenW, stage::kScreenH);
    screen->renderer().setRecorder(nullptr);
    return ops.size();
  }

  std::string view;

  void frame() {
    game->stage().advance(1000 / stage::kFrameRate);
    screen->renderer().draw(game->stage(), stage::kScreenW, stage::kScreenH);
    SDL_RenderFlush(screen->sdl());
  }
};

// The bare loop: the very SDL calls the renderer made for one frame.
void replay(SDL_Renderer* r, const std::vector<app::DrawOp>& ops) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const app::DrawOp& op : ops) {
    switch (op.type) {
      case app::DrawOp::Fill:
        SDL_SetRenderDrawBlendMode(r, op.blend);
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRectF(r, &op.dst);
        break;
      case app::DrawOp::Copy:
        SDL_SetTextureColorMod(op.tex, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(op.tex, op.color.a);
        if (op.flip == SDL_FLIP_NONE)
          SDL_RenderCopyF(r, op.tex, nullptr, &op.dst);
        else
          SDL_RenderCopyExF(r, op.tex, nullptr, &op.dst, 0, nullptr, op.flip);
        break;
      case app::DrawOp::Geometry:
        if (op.tex) {
          SDL_SetTextureColorMod(op.tex, 255, 255, 255);
          SDL_SetTextureAlphaMod(op.tex, 255);
        } else {
          SDL_SetRenderDrawBlendMode(r, op.blend);
        }
        SDL_RenderGeometry(r, op.tex, op.verts.data(), int(op.verts.size()), op.idx.data(),
                           int(op.idx.size()));
        break;
    }
  }
  SDL_RenderFlush(r);
}

std::map<std::string, std::unique_ptr<Scene>>& scenes() {
  static std::map<std::string, std::unique_ptr<Scene>> s;
  return s;
}

// A screen by design name, or a room by "levelN".
Scene& sceneFor(const std::string& name) {
  auto& s = scenes()[name];
  if (!s) {
    if (name.rfind("level", 0) == 0)
      s = std::make_unique<Scene>(std::atoi(name.c_str() + 5));
    else
      s = std::make_unique<Scene>(name);
  }
  return *s;
}

void gameFrame(benchmark::State& state, std::string design) {
  Scene& s = sceneFor(design);
  for (auto _ : state) s.frame();
}

void bareFrame(benchmark::State& state, std::string design) {
  Scene& s = sceneFor(design);
  std::vector<app::DrawOp> ops;
  s.screen->renderer().setRecorder(&ops);
  s.frame();
  s.screen->renderer().setRecorder(nullptr);
  size_t fills = 0, copies = 0, shapes = 0;
  for (auto& op : ops)
    (op.type == app::DrawOp::Fill ? fills : op.type == app::DrawOp::Copy ? copies : shapes)++;
  for (auto _ : state) replay(s.screen->sdl(), ops);
  state.counters["rects"] = double(fills);
  state.counters["texts"] = double(copies);
  state.counters["shapes"] = double(shapes);
}

class Collect : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        ns[r.benchmark_name()] =
            r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond   ? 1e3
                                       : r.time_unit == benchmark::kMillisecond ? 1e6
                                                                                : 1.0);
    ConsoleReporter::ReportRuns(runs);
  }
};

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The still main menu in a real window, run by the program's own loop, next
// to a bare loop presenting the same drawing in the same window every frame.
void stillMenu(double seconds) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::printf("still main menu: no window (%s)\n", SDL_GetError());
    return;
  }
  SDL_Window* win = SDL_CreateWindow("vaultmere bench", SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, stage::kScreenW, stage::kScreenH, 0);
  SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (win && !ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!ren) {
    std::printf("still main menu: no window (%s)\n", SDL_GetError());
    if (win) SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(ren, &info);
  {
    app::GameOptions go;
    go.memoryStore = true;
    app::Game game(go, platform::Services{});
    game.start();
    game.stage().advance(10000);  // past the loading screen
    app::SdlDevice device(win);
    device.started();
    app::WindowLoop loop(win, ren, game, device);
    loop.run(500);  // the window settles
    int64_t shown = loop.presented();
    double c0 = cpuSeconds(), t0 = double(SDL_GetTicks64());
    loop.run(int(seconds * 1000));
    double gameCpu = cpuSeconds() - c0, gameWall = (double(SDL_GetTicks64()) - t0) / 1000;
    shown = loop.presented() - shown;

    // The same drawing, presented every frame by a bare loop.
    std::vector<app::DrawOp> ops;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(ren, &w, &h);
    loop.renderer().setRecorder(&ops);
    loop.renderer().draw(game.stage(), w, h);
    loop.renderer().setRecorder(nullptr);
    const double freq = double(SDL_GetPerformanceFrequency()), period = freq / stage::kFrameRate;
    double c1 = cpuSeconds();
    Uint64 start = SDL_GetPerformanceCounter();
    double next = double(start);
    int64_t bareFrames = 0;
    while (double(SDL_GetPerformanceCounter() - start) < seconds * freq) {
      Uint64 now = SDL_GetPerformanceCounter();
      SDL_Event e;
      if (double(now) < next) {
        if (SDL_WaitEventTimeout(&e, int(std::ceil((next - double(now)) * 1000 / freq))))
          while (SDL_PollEvent(&e)) {
          }
        continue;
      }
      next += period;
      replay(ren, ops);
      SDL_RenderPresent(ren);
      ++bareFrames;
    }
    double bareCpu = cpuSeconds() - c1,
           bareWall = double(SDL_GetPerformanceCounter() - start) / freq;

    double gamePct = gameCpu / gameWall * 100, barePct = bareCpu / bareWall * 100;
    std::printf("window: %s video, %s renderer, %dx%d\n", SDL_GetCurrentVideoDriver(), info.name, w,
                h);
    std::printf(
        "still main menu   CPU %6.2f ms/s (%5.2f%% of one core, goal <= 1%%) %s, %lld frames "
        "presented in %.1f s\n",
        gameCpu / gameWall * 1000, gamePct, gamePct <= 1.0 ? "ok" : "OVER", (long long)shown,
        gameWall);
    std::printf(
        "bare SDL loop     CPU %6.2f ms/s (%5.2f%% of one core), %lld frames of %zu calls "
        "in %.1f s\n\n",
        bareCpu / bareWall * 1000, barePct, (long long)bareFrames, ops.size(), bareWall);
  }
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  // Peak memory while the main menu shows: measured first, before any other
  // screen is made.
  {
    Scene& menu = sceneFor("Main");
    for (int i = 0; i < 30; ++i) menu.frame();
    std::printf("peak memory while showing the main menu: %.1f MB (ru_maxrss %ld kB)\n",
                peakKb() / 1024.0, peakKb());
  }
  double seconds = 5;
  if (const char* v = std::getenv("VM_BENCH_SECONDS")) seconds = std::max(0.5, std::atof(v));
  stillMenu(seconds);

  std::vector<std::string> designs = {"BenchBusy", "Main"};
  if (const char* d = std::getenv("VM_BENCH_DESIGN")) designs.push_back(d);
  for (int level = 1; level <= 12; ++level) designs.push_back("level" + std::to_string(level));
  for (auto& d : designs) {
    benchmark::RegisterBenchmark(("GameFrame/" + d).c_str(), gameFrame, d)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BareSdlFrame/" + d).c_str(), bareFrame, d)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Collect rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  std::printf("\n");
  for (auto& d : designs) {
    auto g = rep.ns.find("GameFrame/" + d), b = rep.ns.find("BareSdlFrame/" + d);
    if (g == rep.ns.end() || b == rep.ns.end() || b->second <= 0) continue;
    double ratio = g->second / b->second;
    std::string what = sceneFor(d).view.empty() ? d : sceneFor(d).view;
    std::printf("%-22s game frame %8.1f us   bare SDL %8.1f us   ratio %.2fx (goal <= 1.5x) %s\n",
                what.c_str(), g->second / 1e3, b->second / 1e3, ratio,
                ratio <= 1.5 ? "ok" : "OVER");
  }
  std::printf("peak memory of this run: %.1f MB\n", peakKb() / 1024.0);
  scenes().clear();
  benchmark::Shutdown();
  return 0;
}
