// One display frame of the game (the clock advanced by a frame, the display
// tree drawn with SDL's software renderer) next to a bare SDL loop that
// draws the same rectangles, shapes and texts, measured in the same run.
// Prints both, their ratio (goal: at most 1.5), and the game's peak memory
// while it shows the main menu.
//
//   vaultmere_bench [--benchmark_filter=...]    VM_BENCH_DESIGN=NAME adds a screen
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/screen.h"
#include "app/text.h"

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

Scene& sceneFor(const std::string& design) {
  auto& s = scenes()[design];
  if (!s) s = std::make_unique<Scene>(design);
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
  std::vector<std::string> designs = {"BenchBusy", "Main"};
  if (const char* d = std::getenv("VM_BENCH_DESIGN")) designs.push_back(d);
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
    std::printf("%-10s game frame %8.1f us   bare SDL %8.1f us   ratio %.2fx (goal <= 1.5x) %s\n",
                d.c_str(), g->second / 1e3, b->second / 1e3, ratio, ratio <= 1.5 ? "ok" : "OVER");
  }
  std::printf("peak memory of this run: %.1f MB\n", peakKb() / 1024.0);
  scenes().clear();
  benchmark::Shutdown();
  return 0;
}
