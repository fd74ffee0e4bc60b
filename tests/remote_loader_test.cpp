// The module loader: only bytes whose digest it has checked itself are
// loaded, and only a module built for this game's interface is used.
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cctype>
#include <cstring>
#include <optional>

#include "platform/module_loader.h"
#include "remote_server.h"
#include "shell/remote_room.h"
#include "stage/stage.h"

using platform::MemoryModuleLoader;
using remote_test::asBytes;
using remote_test::readBytes;

namespace {

std::string digestOf(const std::vector<uint8_t>& b) {
  return platform::sha256Hex(b.data(), b.size());
}

std::vector<uint8_t> moduleBytes(const std::string& name) {
  return asBytes(readBytes(std::string(VM_TEST_MODULE_DIR) + "/vaultmere_module_" + name + ".so"));
}

std::vector<uint8_t> sampleBytes() { return asBytes(readBytes(VM_LEVEL13_MODULE)); }

// A bare stage: no shell, so a module's room may be made but never run.
struct BareStage {
  stage::SceneLibrary scenes;
  platform::Services services;
  stage::Stage stage{scenes, services};
};

}  // namespace

TEST(ModuleLoader, LoadsTheSampleRoomAndMakesAFreshRoomEachTime) {
  auto bytes = sampleBytes();
  ASSERT_GT(bytes.size(), 1000u);
  BareStage s;
  MemoryModuleLoader loader;
  std::string error;
  // The digest may come in any case, as a setting might be written.
  std::string upper = digestOf(bytes);
  for (auto& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  auto a = loader.load(bytes, " " + upper + "\n", s.stage, error);
  ASSERT_TRUE(a) << error;
  auto b = loader.load(bytes, digestOf(bytes), s.stage, error);
  ASSERT_TRUE(b) << error;
  auto ra = a->content(), rb = b->content();
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(ra->name(), "room13");
  EXPECT_NE(ra.get(), rb.get());
  EXPECT_EQ(a->content().get(), ra.get());  // one room per load
  EXPECT_TRUE(ra->find("door1"));
}

TEST(ModuleLoader, RefusesWhatItCannotTrustOrUse) {
  auto sample = sampleBytes();
  ASSERT_FALSE(moduleBytes("wrong_version").empty()) << "the faulty modules are not built";
  auto tampered = sample;
  tampered[tampered.size() / 2] ^= 0x40;
  std::vector<uint8_t> garbage = asBytes(
      "\x7f"
      "ELF this is no library at all");
  std::vector<uint8_t> empty;
  // Headers the dynamic loader must never be handed: each would have it
  // read or map past the bytes, or for another machine.
  auto edited = [&](auto edit) {
    auto b = sample;
    ElfW(Ehdr) h;
    std::memcpy(&h, b.data(), sizeof h);
    edit(h);
    std::memcpy(b.data(), &h, sizeof h);
    return b;
  };
  // Cut one byte short of the end of its last loadable segment.
  size_t loadEnd = 0;
  {
    ElfW(Ehdr) h;
    std::memcpy(&h, sample.data(), sizeof h);
    for (size_t i = 0; i < h.e_phnum; ++i) {
      ElfW(Phdr) p;
      std::memcpy(&p, sample.data() + h.e_phoff + i * sizeof p, sizeof p);
      if (p.p_type == PT_LOAD) loadEnd = std::max<size_t>(loadEnd, p.p_offset + p.p_filesz);
    }
  }
  ASSERT_GT(loadEnd, 1000u);
  std::vector<uint8_t> cut(sample.begin(), sample.begin() + long(loadEnd - 1));
  auto otherMachine = edited([](ElfW(Ehdr) & h) { h.e_machine = EM_SPARCV9; });
  auto headersBeyond = edited([&](ElfW(Ehdr) & h) { h.e_phoff = sample.size() - 8; });
  auto tooManyHeaders = edited([](ElfW(Ehdr) & h) { h.e_phnum = 0xffff; });
  const std::string wrongVersion =
      "interface version " + std::to_string(platform::kModuleInterfaceVersion + 1);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::optional<std::string> digest;  // none: the bytes' own
    std::string error;                  // part of the message
  } cases[] = {
      {"tampered bytes", tampered, digestOf(sample), "digest"},
      {"a digest of other bytes", sample, digestOf(garbage), "digest"},
      {"a digest that is no digest", sample, "d7314a3aff", "not a SHA-256"},
      {"no digest", sample, "", "not a SHA-256"},
      {"garbage", garbage, std::nullopt, "does not load"},
      {"nothing", empty, std::nullopt, "does not load"},
      {"a library cut short", cut, std::nullopt, "a segment of it lies outside its bytes"},
      {"a library for another machine", otherMachine, std::nullopt, "another machine"},
      {"program headers past the end", headersBeyond, std::nullopt, "program headers lie outside"},
      {"a made-up number of headers", tooManyHeaders, std::nullopt, "program headers lie outside"},
      {"another interface", moduleBytes("wrong_version"), std::nullopt, wrongVersion},
      {"no entry point", moduleBytes("no_entry"), std::nullopt, "no entry point"},
      {"a symbol the game lacks", moduleBytes("unresolved"), std::nullopt, "vmFunctionNoGameHas"},
  };
  BareStage s;
  MemoryModuleLoader loader;
  for (auto& c : cases) {
    std::string digest = c.digest ? *c.digest : digestOf(c.bytes);
    // Asked twice: a refused module stays refused.
    for (int round = 0; round < 2; ++round) {
      std::string error;
      auto m = loader.load(c.bytes, digest, s.stage, error);
      EXPECT_FALSE(m) << c.what;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
  }
}

TEST(ModuleLoader, AModuleThatFailsToMakeItsRoomGivesNoRoom) {
  auto bytes = moduleBytes("throws");
  BareStage s;
  MemoryModuleLoader loader;
  std::string error;
  auto m = loader.load(bytes, digestOf(bytes), s.stage, error);
  ASSERT_TRUE(m) << error;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(m->content());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("pictures are missing"), std::string::npos) << err;
}

TEST(ModuleLoader, TheBuiltInSettingsNameTheSampleModule) {
  auto s = shell::RemoteRoom::builtInSettings();
  const std::string& url = s.URLArray[13];
  const std::string path = "/games/vaultmere/level13.so";
  ASSERT_GE(url.size(), path.size());
  EXPECT_EQ(url.substr(url.size() - path.size()), path);
  for (int n = 1; n < 13; ++n) EXPECT_EQ(s.URLArray[size_t(n)], "") << n;
  std::string configured = VM_LEVEL13_SHA256_SETTING;
  if (configured.empty()) {
    // The default: the host is a loopback port and the digest the sample's own.
    EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    EXPECT_EQ(s.digest, digestOf(sampleBytes()));
  } else {
    EXPECT_EQ(s.digest, platform::normalDigest(configured));
  }
}
