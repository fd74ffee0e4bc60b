// Room modules: shared libraries built against the game's own headers, loaded
// from verified bytes in memory.
//
// A module exports exactly one symbol, its entry point:
//
//   VM_MODULE_ENTRY() {
//     static const platform::ModuleEntry entry{platform::kModuleInterfaceVersion, &makeRoom};
//     return &entry;
//   }
//
// The loader reads the interface version before it uses anything else of the
// entry, and refuses a module built for another one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"

namespace platform {

// Raised whenever what the game offers a module (the shell's members, the
// stage, the entry below) changes in a way an older module would misuse.
constexpr uint32_t kModuleInterfaceVersion = 2;

#define VM_MODULE_ENTRY_SYMBOL "vaultmere_module_entry"

struct ModuleEntry {
  // First, so that the version of a module of any interface can be read.
  uint32_t interfaceVersion;
  // Makes the room's main clip in the given stage; may return null.
  std::shared_ptr<stage::Clip> (*makeContent)(stage::Stage& st);
};

// Loads a module's bytes through an anonymous memory file that is sealed
// before the dynamic loader opens it, so what is loaded is exactly what was
// checked: there is no path anyone could change between the check and the
// load. Modules stay loaded for the rest of the run (clips, handlers and
// delays their code made may outlive the room), and the same verified bytes
// loaded again reuse the copy already in memory.
class MemoryModuleLoader : public ModuleLoader {
 public:
  std::unique_ptr<Module> load(const std::vector<uint8_t>& bytes, const std::string& expectedDigest,
                               stage::Stage& st, std::string& error) override;

  // The one loader of the program, for when the services name none.
  static MemoryModuleLoader& shared();
};

// What a module's bytes must pass before the dynamic loader sees any of
// them: their SHA-256 is `expectedDigest`, and they begin with the header
// of a shared library for this machine whose program headers and loadable
// segments lie inside the bytes. False, with `error` set, otherwise.
bool checkModuleBody(const std::vector<uint8_t>& bytes, const std::string& expectedDigest,
                     std::string& error);

// A digest as the settings may give it (any case, surrounding spaces) in
// lower-case hex; empty when it is not 64 hex digits.
std::string normalDigest(const std::string& digest);

}  // namespace platform

#define VM_MODULE_ENTRY()                                                          \
  extern "C" __attribute__((visibility("default"))) const ::platform::ModuleEntry* \
  vaultmere_module_entry()
