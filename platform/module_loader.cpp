#include "platform/module_loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>

#include "stage/clip.h"

// The running program's own header: a module must be built for its machine.
extern "C" const ElfW(Ehdr) __ehdr_start;

#ifndef MFD_EXEC
#define MFD_EXEC 0x0010U  // newer kernels refuse to map memory files as code without it
#endif

namespace platform {

namespace {

// A library the dynamic loader holds, by the digest of its bytes. Refused
// ones stay too: their constructors have run, so unloading them is no safer
// than keeping them, and the same refused bytes are not mapped twice.
struct Library {
  void* handle = nullptr;
  int fd = -1;  // the sealed memory file it was loaded from
  const ModuleEntry* entry = nullptr;
  std::string error;  // why it was refused; empty when usable
};

std::mutex gMutex;
std::map<std::string, Library>& libraries() {
  static std::map<std::string, Library> libs;
  return libs;
}

class LoadedModule : public Module {
 public:
  LoadedModule(const ModuleEntry* entry, stage::Stage& st) : entry_(entry), stage_(st) {}

  std::shared_ptr<stage::Clip> content() override {
    if (made_) return content_;
    made_ = true;
    try {
      content_ = entry_->makeContent ? entry_->makeContent(stage_) : nullptr;
      if (!content_) std::fprintf(stderr, "vaultmere: the room module made no room\n");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "vaultmere: the room module failed to make its room: %s\n", e.what());
      content_ = nullptr;
    } catch (...) {
      std::fprintf(stderr, "vaultmere: the room module failed to make its room\n");
      content_ = nullptr;
    }
    return content_;
  }

 private:
  const ModuleEntry* entry_;
  stage::Stage& stage_;
  bool made_ = false;
  std::shared_ptr<stage::Clip> content_;
};

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

std::string sysError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Writes the bytes into a sealed memory file; returns its descriptor.
bool sealedCopy(const std::vector<uint8_t>& bytes, Fd& out, std::string& error) {
  int fd = memfd_create("vaultmere-module", MFD_CLOEXEC | MFD_ALLOW_SEALING | MFD_EXEC);
  if (fd < 0 && errno == EINVAL)  // a kernel that does not know MFD_EXEC
    fd = memfd_create("vaultmere-module", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) {
    error = sysError("cannot make a memory file for the module");
    return false;
  }
  out.fd = fd;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = sysError("cannot write the module into memory");
      return false;
    }
    done += size_t(n);
  }
  const int seals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;
  if (fcntl(fd, F_ADD_SEALS, seals) != 0 || (fcntl(fd, F_GET_SEALS) & seals) != seals) {
    error = sysError("cannot seal the module's memory file");
    return false;
  }
  return true;
}

// The digest of what the sealed file holds now: what the dynamic loader reads.
std::string digestOfFile(int fd, size_t size) {
  std::vector<uint8_t> back(size);
  size_t done = 0;
  while (done < size) {
    ssize_t n = pread(fd, back.data() + done, size - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "";
    done += size_t(n);
  }
  char extra;
  if (pread(fd, &extra, 1, off_t(size)) != 0) return "";
  return sha256Hex(back.data(), back.size());
}

Library open(const std::vector<uint8_t>& bytes, const std::string& digest) {
  Library lib;
  Fd fd;
  if (!sealedCopy(bytes, fd, lib.error)) return lib;
  if (digestOfFile(fd.fd, bytes.size()) != digest) {
    lib.error = "the module's bytes changed on their way into memory";
    return lib;
  }
  std::string path = "/proc/self/fd/" + std::to_string(fd.fd);
  // The dynamic loader knows libraries by name first: a library already
  // loaded under this name would be handed back instead of these bytes.
  // Loaded memory files keep their descriptor (below), so their names are
  // never given out again; this guards against anyone else's.
  if (void* other = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
    dlclose(other);
    lib.error = "another library is already loaded as " + path;
    return lib;
  }
  dlerror();
  // Every symbol is bound now, so a module built for other headers fails
  // here rather than in the middle of the game.
  lib.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib.handle) {
    const char* why = dlerror();
    lib.error = std::string("the module does not load: ") + (why ? why : "unknown reason");
    return lib;
  }
  lib.fd = fd.fd;  // held for as long as the library is, with its name
  fd.fd = -1;
  auto fn = reinterpret_cast<const ModuleEntry* (*)()>(dlsym(lib.handle, VM_MODULE_ENTRY_SYMBOL));
  if (!fn) {
    lib.error = "the module has no entry point " VM_MODULE_ENTRY_SYMBOL;
    return lib;
  }
  const ModuleEntry* entry = fn();
  if (!entry) {
    lib.error = "the module's entry point gave nothing";
    return lib;
  }
  if (entry->interfaceVersion != kModuleInterfaceVersion) {
    lib.error = "the module is built for interface version " +
                std::to_string(entry->interfaceVersion) + ", the game offers version " +
                std::to_string(kModuleInterfaceVersion);
    return lib;
  }
  lib.entry = entry;
  return lib;
}

// The parts of a shared library's header that the dynamic loader trusts
// before it has checked anything itself.
bool headerFits(const std::vector<uint8_t>& bytes, std::string& why) {
  using Ehdr = ElfW(Ehdr);
  using Phdr = ElfW(Phdr);
  const size_t size = bytes.size();
  Ehdr h;
  if (size < sizeof h) {
    why = "its " + std::to_string(size) + " bytes are too few for a library's header";
    return false;
  }
  std::memcpy(&h, bytes.data(), sizeof h);
  const Ehdr& self = __ehdr_start;
  if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0) {
    why = "its bytes are not a library";
    return false;
  }
  if (h.e_ident[EI_CLASS] != self.e_ident[EI_CLASS] ||
      h.e_ident[EI_DATA] != self.e_ident[EI_DATA] || h.e_machine != self.e_machine) {
    why = "it is a library for another machine";
    return false;
  }
  if (h.e_ident[EI_VERSION] != EV_CURRENT || h.e_version != EV_CURRENT || h.e_type != ET_DYN ||
      h.e_ehsize < sizeof h || h.e_phentsize != sizeof(Phdr)) {
    why = "its header is not that of a shared library";
    return false;
  }
  // A library has a handful of program headers; a few hundred would be
  // made up.
  constexpr size_t kMaxHeaders = 256;
  if (h.e_phnum == 0 || h.e_phnum > kMaxHeaders || h.e_phoff > size ||
      (size - h.e_phoff) / sizeof(Phdr) < h.e_phnum) {
    why = "its program headers lie outside its bytes";
    return false;
  }
  bool loadable = false, dynamic = false;
  for (size_t i = 0; i < h.e_phnum; ++i) {
    Phdr p;
    std::memcpy(&p, bytes.data() + h.e_phoff + i * sizeof p, sizeof p);
    if (p.p_type != PT_LOAD && p.p_type != PT_DYNAMIC) continue;
    if (p.p_offset > size || size - p.p_offset < p.p_filesz ||
        (p.p_type == PT_LOAD && p.p_filesz > p.p_memsz)) {
      why = "a segment of it lies outside its bytes";
      return false;
    }
    loadable |= p.p_type == PT_LOAD;
    dynamic |= p.p_type == PT_DYNAMIC;
  }
  if (!loadable || !dynamic) {
    why = "it has nothing a shared library loads";
    return false;
  }
  return true;
}

}  // namespace

bool checkModuleBody(const std::vector<uint8_t>& bytes, const std::string& expectedDigest,
                     std::string& error) {
  std::string want = normalDigest(expectedDigest);
  if (want.empty()) {
    error = "the configured digest '" + expectedDigest + "' is not a SHA-256 digest";
    return false;
  }
  std::string have = sha256Hex(bytes.data(), bytes.size());
  if (have != want) {
    error = "the module's digest is " + have + ", not the configured " + want;
    return false;
  }
  std::string why;
  if (!headerFits(bytes, why)) {
    error = "the module does not load: " + why;
    return false;
  }
  return true;
}

std::string normalDigest(const std::string& digest) {
  std::string out;
  size_t b = digest.find_first_not_of(" \t\r\n");
  size_t e = digest.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  for (size_t i = b; i <= e; ++i) {
    unsigned char c = static_cast<unsigned char>(digest[i]);
    if (!std::isxdigit(c)) return "";
    out += static_cast<char>(std::tolower(c));
  }
  return out.size() == 64 ? out : "";
}

std::unique_ptr<Module> MemoryModuleLoader::load(const std::vector<uint8_t>& bytes,
                                                 const std::string& expectedDigest,
                                                 stage::Stage& st, std::string& error) {
  if (!checkModuleBody(bytes, expectedDigest, error)) return nullptr;
  std::string want = normalDigest(expectedDigest);
  std::lock_guard<std::mutex> lock(gMutex);
  auto& libs = libraries();
  auto it = libs.find(want);
  Library fresh;
  if (it == libs.end()) {
    fresh = open(bytes, want);
    // Kept once the dynamic loader holds it; a failure before that (no
    // memory file, bytes that are no library) may be tried again.
    if (fresh.handle) it = libs.emplace(want, fresh).first;
  }
  const Library& lib = it != libs.end() ? it->second : fresh;
  if (!lib.entry) {
    error = lib.error;
    return nullptr;
  }
  return std::make_unique<LoadedModule>(lib.entry, st);
}

MemoryModuleLoader& MemoryModuleLoader::shared() {
  static MemoryModuleLoader loader;
  return loader;
}

}  // namespace platform
