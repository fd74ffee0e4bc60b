/*
 * Starts the desktop's link opener as a child process, supplies random doubles and turns bytes
 * into a SHA-256 hex string. Each successful open records the child's pid, and reap, run after
 * such an open and on destruction, collects those that have ended without waiting for the rest.
 */
#include "platform/system.h"

#include <openssl/evp.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>

extern char** environ;

namespace platform {

void DesktopBrowser::open(const std::string& url) {
  // Only web links; anything else could name a local file or program.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    std::fprintf(stderr, "vaultmere: not opening '%s': not a web link\n", url.c_str());
    return;
  }
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid;
  int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
  if (rc != 0) {
    std::fprintf(stderr, "vaultmere: cannot open %s: %s\n", url.c_str(), std::strerror(rc));
    return;
  }
  // The opener hands the link on and exits; reap finished ones now and then.
  children_.push_back(pid);
  reap();
}

void DesktopBrowser::reap() {
  for (size_t i = 0; i < children_.size();) {
    // Zero means the child still runs; a pid or an error drops the entry, and i stays put because
    // the next one moves into its place.
    if (waitpid(children_[i], nullptr, WNOHANG) != 0)
      children_.erase(children_.begin() + long(i));
    else
      ++i;
  }
}

DesktopBrowser::~DesktopBrowser() { reap(); }

SystemRandom::SystemRandom() : gen_(std::random_device{}()) {}

double SystemRandom::next() {
  double r = std::generate_canonical<double, 53>(gen_);
  return r < 1.0 ? r : 0.0;  // some library versions can return 1
}

std::string sha256Hex(const uint8_t* data, size_t size) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1 &&
            EVP_DigestUpdate(ctx, data, size) == 1 && EVP_DigestFinal_ex(ctx, md, &len) == 1;
  EVP_MD_CTX_free(ctx);
  // Any failed step gives an empty string; otherwise each byte adds two digits, high half first,
  // so 0x3F becomes "3f".
  if (!ok) return "";
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < len; ++i) {
    out += hex[md[i] >> 4];
    out += hex[md[i] & 15];
  }
  return out;
}

}  // namespace platform
