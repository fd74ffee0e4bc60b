// The services the game needs of the device, one narrow interface each.
// Every interface has a real implementation and a recording fake for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/value.h"

namespace stage {
class Clip;
class Stage;
}  // namespace stage

namespace platform {

using stage::Value;

class Sound {
 public:
  virtual ~Sound() = default;
  // Plays a sound asset from its start, repeating `loops` times.
  virtual void play(const std::string& asset, int loops) = 0;
  virtual void stopAll() = 0;
};

// Key-value store with an explicit flush. Nothing reaches the disk before
// flush(), and what a flush wrote survives a crash of the next one.
class Store {
 public:
  virtual ~Store() = default;
  virtual std::optional<Value> get(const std::string& key) const = 0;
  virtual void set(const std::string& key, const Value& v) = 0;
  virtual void remove(const std::string& key) = 0;
  virtual std::vector<std::string> keys() const = 0;
  virtual bool flush() = 0;  // false when nothing was written (said on stderr)
};

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open(const std::string& url) = 0;
};

struct HttpResult {
  long status = 0;    // HTTP status; 0 when no answer came
  std::string error;  // transport failure, empty on an answer
  std::vector<uint8_t> body;
};

// Non-blocking fetch, polled on the game thread.
class Http {
 public:
  virtual ~Http() = default;
  using Done = std::function<void(const HttpResult&)>;
  // Starts a GET; `done` runs from poll() on the game thread. Returns a
  // request id (never 0).
  virtual int get(const std::string& url, Done done) = 0;
  virtual void cancel(int request) = 0;  // `done` never runs for it
  virtual void poll() = 0;
};

std::string sha256Hex(const uint8_t* data, size_t size);

// A room loaded from a code module.
class Module {
 public:
  virtual ~Module() = default;
  // The module's display object, made in the given stage on the first call
  // (the same one after); nullptr when the module could not make it.
  virtual std::shared_ptr<stage::Clip> content() = 0;
};

class ModuleLoader {
 public:
  virtual ~ModuleLoader() = default;
  // Loads bytes as code, but only when the SHA-256 of all of them is
  // `expectedDigest` (hex): the loader checks it itself, so no caller can
  // skip the check. nullptr, with `error` set, on any failure.
  virtual std::unique_ptr<Module> load(const std::vector<uint8_t>& bytes,
                                       const std::string& expectedDigest, stage::Stage& st,
                                       std::string& error) = 0;
};

enum class AdKind { Banner, Interstitial, Rewarded };

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void configure(const std::string& appId) = 0;
  virtual bool ready(AdKind kind) const = 0;
  virtual void show(AdKind kind) = 0;
  virtual void load(AdKind kind, const std::string& unitId) = 0;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual void keepAwake(bool on) = 0;
  virtual void fullScreen(bool on) = 0;
  virtual void exit() = 0;
  virtual bool exitRequested() const = 0;
};

// Uniform draws r in [0, 1).
class Random {
 public:
  virtual ~Random() = default;
  virtual double next() = 0;
};

struct Services {
  Sound* sound = nullptr;
  Store* store = nullptr;
  Browser* browser = nullptr;
  Http* http = nullptr;
  ModuleLoader* modules = nullptr;
  Ads* ads = nullptr;
  Device* device = nullptr;
  Random* random = nullptr;
};

}  // namespace platform
