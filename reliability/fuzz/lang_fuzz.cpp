// The language tables and their lookup: any table text and any key.
// The input's first byte is the key's length, the key follows, then the
// table's bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/lang.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  size_t keyLen = std::min<size_t>(data[0] % 48, size - 1);
  std::string_view key(reinterpret_cast<const char*>(data + 1), keyLen);
  std::string_view bytes(reinterpret_cast<const char*>(data + 1 + keyLen), size - 1 - keyLen);
  std::string text = shell::lang::decode(bytes);
  auto lines = shell::lang::splitLines(text);
  auto found = shell::lang::find(lines, key);
  // A text runs to the end of its line and stops at the first "|".
  if (found && (found->find('\n') != std::string::npos || found->find('|') != std::string::npos)) {
    std::printf("lang fuzz: a text reaches past its line or its '|'\n");
    std::fflush(stdout);
    std::abort();
  }
  return 0;
}
