#include "shell/remote_room.h"

#include <cstdio>
#include <map>
#include <memory>

#include "platform/module_loader.h"
#include "platform/services.h"
#include "stage/stage.h"

namespace shell::room13_build {
// Written by the build from the sample module (modules/settings.cmake).
extern const char* const kAddress;
extern const char* const kDigest;
}  // namespace shell::room13_build

namespace shell {

namespace {

constexpr const char* kGameScreen = "addlevel";
constexpr int kRemoteLevel = kLevels;

// One shell's fetch. Owned by the stage (through the per-frame watch below),
// so it goes with the game; the request's callback holds it only weakly.
struct Fetch {
  platform::Http* http = nullptr;
  int request = 0;  // 0: none running
  unsigned generation = 0;
  std::weak_ptr<stage::Clip> shell;
  std::weak_ptr<stage::Clip> container;  // the `cont_mc` it was started for
  std::string url, digest;
};

std::map<const stage::Stage*, std::weak_ptr<Fetch>>& fetches() {
  static std::map<const stage::Stage*, std::weak_ptr<Fetch>> m;
  return m;
}

std::shared_ptr<Fetch> existing(stage::Stage& st) {
  auto& m = fetches();
  auto it = m.find(&st);
  if (it == m.end()) return nullptr;
  auto f = it->second.lock();
  if (!f) m.erase(it);
  return f;
}

void drop(Fetch& f) {
  if (f.request && f.http) f.http->cancel(f.request);
  f.request = 0;
  ++f.generation;  // an answer already on its way finds itself stale
}

// The game screen the fetch was started for is still there.
bool stillWanted(const Fetch& f) {
  auto container = f.container.lock();
  auto shellClip = f.shell.lock();
  if (!container || !container->alive() || !shellClip || !shellClip->alive()) return false;
  auto* main = dynamic_cast<Main*>(shellClip.get());
  return main && main->currentLabel() == kGameScreen && main->lev() == kRemoteLevel &&
         &main->cont_mc() == container.get();
}

std::shared_ptr<Fetch> fetchFor(stage::Stage& st) {
  if (auto f = existing(st)) return f;
  auto f = std::make_shared<Fetch>();
  fetches()[&st] = f;
  // Leaving the game screen drops its fetch by the next display frame,
  // whichever way the player left; the watch lives as long as the stage.
  st.onEnterFrame(&st.overlay(), "remoteRoom", [f] {
    if (f->request && !stillWanted(*f)) drop(*f);
  });
  return f;
}

void say(const std::string& what) {
  std::fprintf(stderr, "vaultmere: room 13: %s\n", what.c_str());
}

void place(Main& main, stage::Clip& container, stage::ClipPtr content) {
  stage::Stage& st = main.stage();
  main.loader_mc().setVisible(false);
  main.ophide().setVisible(false);
  // Never two modules in one game screen.
  while (stage::Clip* old = container.find("ldr")) container.discardChild(old);
  stage::ClipPtr ldr = st.makePlain(stage::Kind::Clip, "ldr");
  ldr->addChild(std::move(content));
  container.addChild(ldr);
}

void arrived(const std::weak_ptr<Fetch>& weak, unsigned generation, const platform::HttpResult& r) {
  auto f = weak.lock();
  if (!f || f->generation != generation) return;
  f->request = 0;
  ++f->generation;               // answered: this fetch is over
  if (!stillWanted(*f)) return;  // the player has left: never shown elsewhere
  auto& main = static_cast<Main&>(*f->shell.lock());
  auto container = f->container.lock();
  if (!r.error.empty()) {
    say("the download from " + f->url + " failed: " + r.error);
    return;
  }
  if (r.status != 200) {
    say(f->url + " answered with HTTP status " + std::to_string(r.status));
    return;
  }
  std::string have = platform::sha256Hex(r.body.data(), r.body.size());
  if (have != f->digest) {
    say("the " + std::to_string(r.body.size()) + " bytes from " + f->url + " have the digest " +
        have + ", not the configured " + f->digest + "; the module is not loaded");
    return;
  }
  stage::Stage& st = main.stage();
  platform::ModuleLoader* loader = st.services().modules;
  if (!loader) loader = &platform::MemoryModuleLoader::shared();
  std::string error;
  auto module = loader->load(r.body, f->digest, st, error);
  if (!module) {
    say("the module from " + f->url + " is not loaded: " + error);
    return;
  }
  stage::ClipPtr content = module->content();
  if (!content) {
    say("the module from " + f->url + " made no room; nothing is added");
    return;
  }
  // Its code has run: make sure it has not taken the player elsewhere.
  if (!stillWanted(*f)) return;
  place(main, *container, std::move(content));
}

RemoteRoomSettings& current() {
  static RemoteRoomSettings s = RemoteRoom::builtInSettings();
  return s;
}

const bool kRegistered = [] {
  Main::setRemoteRoomEntry(&RemoteRoom::start);
  return true;
}();

}  // namespace

RemoteRoomSettings RemoteRoom::builtInSettings() {
  RemoteRoomSettings s;
  s.URLArray[kRemoteLevel] = room13_build::kAddress;
  s.digest = room13_build::kDigest;
  return s;
}

const RemoteRoomSettings& RemoteRoom::settings() { return current(); }
void RemoteRoom::setSettings(RemoteRoomSettings s) { current() = std::move(s); }
void RemoteRoom::setAddress(const std::string& url) { current().URLArray[kRemoteLevel] = url; }

void RemoteRoom::start(Main& main) {
  (void)kRegistered;
  stage::Stage& st = main.stage();
  auto f = fetchFor(st);
  drop(*f);  // one fetch at a time: a new entry replaces an older one
  main.loader_mc().setVisible(true);
  // The room of an earlier level is gone with its screen: while level 13 is
  // played the current room is an empty clip, as at the start.
  main.setBgClip(st.makePlain(stage::Kind::Clip, "bgClip"));

  const RemoteRoomSettings& s = settings();
  f->url = s.URLArray[kRemoteLevel];
  f->digest = platform::normalDigest(s.digest);
  if (f->url.empty()) {
    say("no address is configured; nothing to fetch");
    return;
  }
  if (f->digest.empty()) {
    say("the configured digest '" + s.digest + "' is not a SHA-256 digest; " + f->url +
        " is not fetched");
    return;
  }
  platform::Http* http = st.services().http;
  if (!http) {
    say("this game has no HTTP service; nothing is fetched");
    return;
  }
  f->http = http;
  f->shell = main.shared_from_this();
  f->container = main.cont_mc().shared_from_this();
  unsigned generation = f->generation;
  std::weak_ptr<Fetch> weak = f;
  int id = http->get(
      f->url, [weak, generation](const platform::HttpResult& r) { arrived(weak, generation, r); });
  // An answer given before get() returned has been dealt with already.
  if (f->generation == generation) f->request = id;
}

void RemoteRoom::cancel(Main& main) {
  if (auto f = existing(main.stage())) drop(*f);
}

bool RemoteRoom::fetching(Main& main) {
  auto f = existing(main.stage());
  return f && f->request != 0;
}

}  // namespace shell
