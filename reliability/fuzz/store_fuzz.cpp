// The progress store's reader, fed any bytes the file on disk might hold:
// the store opens on them without a fault, and what it opened is saved and
// read back as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_store.h"

namespace {

std::string dir() {
  static std::string d = [] {
    // In memory where there is such a place: every flush waits for the disk.
    char shm[] = "/dev/shm/vaultmere-fuzz-store-XXXXXX";
    char tmp[] = "/tmp/vaultmere-fuzz-store-XXXXXX";
    const char* p = mkdtemp(shm);
    if (!p) p = mkdtemp(tmp);
    if (!p) std::abort();
    static std::string made = p;
    std::atexit([] { rmdir(made.c_str()); });
    return made;
  }();
  return d;
}

[[noreturn]] void fault(const char* what) {
  std::printf("store fuzz: %s\n", what);
  std::fflush(stdout);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = dir() + "/Wardlock.store";
  const std::string aside = path + ".damaged-1";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  {
    platform::FileStore store(path);
    // A damaged file is kept aside, a good one where it was.
    struct stat st;
    bool kept = stat(store.setAside().empty() ? path.c_str() : aside.c_str(), &st) == 0;
    if (!kept) fault("the file the store could not use is gone");
    std::map<std::string, stage::Value> read;
    for (auto& k : store.keys()) read[k] = *store.get(k);
    if (store.setAside().empty() && store.flush()) {
      platform::FileStore again(path);
      if (!again.setAside().empty()) fault("a store the game wrote does not read back");
      std::map<std::string, stage::Value> back;
      for (auto& k : again.keys()) back[k] = *again.get(k);
      if (back != read) fault("a store read back differs from what was saved");
    }
  }
  unlink(path.c_str());
  unlink(aside.c_str());
  return 0;
}
