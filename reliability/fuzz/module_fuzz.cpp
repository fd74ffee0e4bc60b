// Room 13's body check, fed any bytes a server might send: the digest and
// then the library header are checked before the dynamic loader is given
// anything. The first byte says whether the configured digest is that of
// the bytes (so that the header check is reached) or of other bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/module_loader.h"
#include "platform/services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> body(data + 1, data + size);
  bool own = data[0] & 1;
  std::string digest = own ? platform::sha256Hex(body.data(), body.size()) : std::string(64, 'a');
  std::string error;
  bool passed = platform::checkModuleBody(body, digest, error);
  if (passed != error.empty() || (passed && !own)) {
    std::printf("module fuzz: the body check let through bytes of another digest\n");
    std::fflush(stdout);
    std::abort();
  }
  return 0;
}
