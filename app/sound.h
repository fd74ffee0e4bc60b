// The real Sound service: the program's sound assets (assets/NAME.ogg or
// assets/NAME.wav, built into the program) played through SDL2_mixer.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/services.h"

struct Mix_Chunk;

namespace app {

class MixerSound : public platform::Sound {
 public:
  // Opens the audio device. Without one it says so in one line on stderr
  // and stays silent (every call then does nothing).
  MixerSound();
  ~MixerSound() override;
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;

  // Plays the asset from its start, `loops` times in all (2^31-1: for as long
  // as the program runs); other sounds go on.
  void play(const std::string& asset, int loops) override;
  void stopAll() override;

  bool open() const { return open_; }
  // Mixer's repeat count for the service's loop count (-1: forever).
  static int mixerLoops(int loops);
  // The built-in file of a sound asset, or "".
  static std::string assetPath(const std::string& asset);

 private:
  Mix_Chunk* chunk(const std::string& asset);
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> said_;
};

}  // namespace app
