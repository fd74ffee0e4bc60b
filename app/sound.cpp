/*
 * Plays built-in sound assets through SDL2_mixer and falls silent when no audio device opens:
 * open_ is set only once start-up has worked, and play, stopAll and the destructor check it first.
 * Decoded chunks are kept by asset name until the destructor frees them.
 */
#include "app/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cstdio>

#include "stage/resources.h"

namespace app {

MixerSound::MixerSound() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "vaultmere: no audio device (%s); the game plays silent\n",
                 SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
    std::fprintf(stderr, "vaultmere: no audio device (%s); the game plays silent\n",
                 Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(16);
  open_ = true;
}

MixerSound::~MixerSound() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Mixer counts the repeats after the first play: 3 plays become 2, while 1, 0 and negative counts
// become 0, a single play. Counts from 1073741823 up become -1.
int MixerSound::mixerLoops(int loops) {
  if (loops >= INT_MAX / 2) return -1;
  return loops > 1 ? loops - 1 : 0;
}

std::string MixerSound::assetPath(const std::string& asset) {
  for (const char* ext : {".ogg", ".wav"}) {
    std::string p = "assets/" + asset + ext;
    if (stage::resource(p)) return p;
  }
  return "";
}

Mix_Chunk* MixerSound::chunk(const std::string& asset) {
  auto it = chunks_.find(asset);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  std::string path = assetPath(asset);
  if (path.empty()) {
    std::fprintf(stderr, "vaultmere: no sound asset '%s' in the program\n", asset.c_str());
  } else {
    auto data = *stage::resource(path);
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
    // The 1 hands rw to the mixer to close, whether decoding works or not.
    c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c) std::fprintf(stderr, "vaultmere: cannot decode %s: %s\n", path.c_str(), Mix_GetError());
  }
  // A null is kept for a missing or undecodable asset too, so its message appears once and later
  // plays return at once.
  chunks_[asset] = c;
  return c;
}

void MixerSound::play(const std::string& asset, int loops) {
  if (!open_) return;
  Mix_Chunk* c = chunk(asset);
  if (!c) return;
  if (Mix_PlayChannel(-1, c, mixerLoops(loops)) < 0 && said_.insert(asset).second)
    std::fprintf(stderr, "vaultmere: cannot play %s: %s\n", asset.c_str(), Mix_GetError());
}

void MixerSound::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

}  // namespace app
