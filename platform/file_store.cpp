/*
 * Keeps progress as typed key and value lines in one text file. The constructor reads and decodes
 * the file once; after that get, set and remove work on the map in memory, and only flush writes,
 * replacing the whole file through a temporary and a rename. A file that cannot be read, or is
 * damaged and cannot be moved aside, is left in place, and keptBecause_ records why flush refuses
 * to save over it.
 */
#include "platform/file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace platform {

namespace {

// decode compares the first line with this exactly, so changing it makes every existing store
// count as damaged.
const char* kHeader = "vaultmere-store 1";

// Tabs separate fields and newlines end entries, so neither may appear raw in a key or value. The
// backslash is doubled to keep the result reversible: a, tab, b becomes the four characters a\tb.
std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

// Undoes escape. A lone backslash at the end or an unknown letter after one fails, and out then
// holds only the part read so far.
bool unescape(const std::string& s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i >= s.size()) return false;
    switch (s[i]) {
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return false;
    }
  }
  return true;
}

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".", so makeDirs's recursion has an end to
// reach.
std::string dirOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool makeDirs(const std::string& dir) {
  if (dir.empty() || dir == "." || dir == "/") return true;
  struct stat st;
  // Something else standing under the directory's name is a failure.
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  if (!makeDirs(dirOf(dir))) return false;
  // Another process may have made the directory since the stat above, which is why EEXIST counts
  // as success.
  return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// A flush cut short by the end of its process leaves its temporary behind:
// removes those of processes that no longer run (a running one may be in
// the middle of its own flush).
void removeDeadTemporaries(const std::string& path) {
  std::string dir = dirOf(path);
  std::string prefix =
      path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1) + ".tmp-";
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.rfind(prefix, 0) != 0) continue;
    char* end = nullptr;
    long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    // Only a whole positive number passes, so "tmp-12a" is left alone. Zero or a negative number
    // must not reach kill, where it would address a group of processes.
    if (*end || pid <= 0 || name.size() == prefix.size()) continue;
    // Signal 0 delivers nothing and only asks whether the process exists. A failure other than
    // ESRCH, such as a lack of permission, means that it may be running, so its file stays. A file
    // with this process's own number is a leftover too: the constructor calls this before the
    // store's first flush.
    if (pid == getpid() || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
      ::unlink((dir + "/" + name).c_str());
  }
  closedir(d);
}

}  // namespace

// A variable set to nothing counts as unset, and the search moves on to the next choice.
std::string FileStore::defaultPath() {
  std::string base;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    base = x;
  else if (const char* h = std::getenv("HOME"); h && *h)
    base = std::string(h) + "/.local/share";
  else
    base = ".";
  return base + "/vaultmere/Wardlock.store";
}

// A value that is no boolean, number or string is skipped and so does not survive a restart. A
// true flag open1 becomes open1, tab, b, tab, true. The map's order makes equal data give equal
// text.
std::string FileStore::encode(const std::map<std::string, Value>& data) {
  std::string out = std::string(kHeader) + "\n";
  for (auto& [k, v] : data) {
    char type = v.isBool() ? 'b' : v.isNumber() ? 'n' : v.isString() ? 's' : 0;
    if (!type) continue;
    out += escape(k) + "\t" + type + "\t" + escape(v.str()) + "\n";
  }
  return out;
}

// On failure out may already hold the entries of earlier lines, so the caller passes a map it can
// throw away.
bool FileStore::decode(const std::string& text, std::map<std::string, Value>& out,
                       std::string& why) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) {
    why = "it does not begin with '" + std::string(kHeader) + "'";
    return false;
  }
  // encode ends each entry with a newline, so a missing one means a cut file. getline alone would
  // not notice, and a number 125 cut to 12 would pass as valid.
  if (text.empty() || text.back() != '\n') {
    why = "it ends in the middle of a line";
    return false;
  }
  int n = 1;
  while (std::getline(in, line)) {
    ++n;
    auto t1 = line.find('\t');
    auto t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    // The type is exactly one character: for the key ab the tabs stand at 2 and 4, with the type
    // at 3 and the value from 5.
    if (t2 == std::string::npos || t2 != t1 + 2) {
      why = "line " + std::to_string(n) + " is not KEY<tab>TYPE<tab>VALUE";
      return false;
    }
    std::string key, val;
    if (!unescape(line.substr(0, t1), key) || !unescape(line.substr(t2 + 1), val) || key.empty()) {
      why = "line " + std::to_string(n) + " has a bad escape";
      return false;
    }
    char type = line[t1 + 1];
    if (type == 'b') {
      if (val != "true" && val != "false") {
        why = "line " + std::to_string(n) + " has a bad boolean";
        return false;
      }
      out[key] = val == "true";
    } else if (type == 'n') {
      char* end = nullptr;
      double d = std::strtod(val.c_str(), &end);
      // strtod stops at the first character it cannot use, so end must have reached the
      // terminator. It also accepts "inf" and "nan", which isfinite turns away.
      if (val.empty() || *end != '\0' || !std::isfinite(d)) {
        why = "line " + std::to_string(n) + " has a bad number";
        return false;
      }
      out[key] = d;
    } else if (type == 's') {
      out[key] = val;
    } else {
      why = "line " + std::to_string(n) + " has an unknown type";
      return false;
    }
  }
  return true;
}

FileStore::FileRead FileStore::readWhole(const std::string& path) {
  FileRead r;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // No file there, or no folder for one: a first start.
    if (errno == ENOENT || errno == ENOTDIR) return r;
    r.result = FileRead::Failed;
    r.error = errno;
    return r;
  }
  struct stat st;
  // Only a regular file's size is worth trusting here; for anything else the limit inside the loop
  // decides.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    r.result = FileRead::TooLarge;
    r.size = st.st_size;
    return r;
  }
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.result = FileRead::Failed;
      // Saved before close, which may change errno.
      r.error = errno;
      r.text.clear();
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    r.text.append(buf, size_t(n));
    // A file that grows while it is read, or one without an end.
    if (r.text.size() > kMaxFileBytes) {
      ::close(fd);
      r.result = FileRead::TooLarge;
      r.size = (long long)r.text.size();
      r.text.clear();
      return r;
    }
  }
  ::close(fd);
  r.result = FileRead::Read;
  return r;
}

FileStore::FileStore(std::string path, const Reader& read) : path_(std::move(path)) {
  removeDeadTemporaries(path_);
  FileRead r = read(path_);
  if (r.result == FileRead::Absent) return;
  if (r.result == FileRead::Failed) {
    // Nothing says the file is bad: it may hold the player's progress, so it
    // is neither moved nor replaced by this run's saves.
    keptBecause_ = "it could not be read at start and may hold progress this run does not know";
    std::fprintf(stderr,
                 "vaultmere: cannot read the progress store %s: %s; starting with no saved "
                 "progress, and nothing is saved over it in this run\n",
                 path_.c_str(), std::strerror(r.error));
    return;
  }
  std::string why;
  // Decoding into a local map leaves data_ empty when the file turns out to be damaged halfway.
  std::map<std::string, Value> data;
  if (r.result == FileRead::TooLarge) {
    why = "it is " + std::to_string(r.size) + " bytes or more, beyond the " +
          std::to_string(kMaxFileBytes) + " a store is read to";
  } else if (decode(r.text, data, why)) {
    data_ = std::move(data);
    return;
  }
  std::fprintf(stderr, "vaultmere: the progress store %s is damaged (%s)\n", path_.c_str(),
               why.c_str());
  // Keep the damaged file for inspection; never overwrite an earlier one.
  for (int i = 1; i < 1000; ++i) {
    std::string aside = path_ + ".damaged-" + std::to_string(i);
    struct stat st;
    // rename would replace an existing file, so a taken number is passed over: with 1 and 2
    // present, the file becomes .damaged-3.
    if (stat(aside.c_str(), &st) == 0) continue;
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
      setAside_ = aside;
      std::fprintf(stderr, "vaultmere: kept it as %s and started with no saved progress\n",
                   aside.c_str());
      // The path is free again and keptBecause_ was not set here, so this run's saves start a new
      // file.
      return;
    }
    break;
  }
  // It stays where it is, and this run's saves do not replace it.
  keptBecause_ = "it is damaged and could not be moved aside";
  std::fprintf(stderr,
               "vaultmere: cannot move it aside: %s; nothing is saved over it in this run\n",
               std::strerror(errno));
}

std::optional<Value> FileStore::get(const std::string& key) const {
  auto it = data_.find(key);
  if (it == data_.end()) return std::nullopt;
  return it->second;
}

// Changes memory only; without a later flush the change is lost when the process ends.
void FileStore::set(const std::string& key, const Value& v) { data_[key] = v; }
void FileStore::remove(const std::string& key) { data_.erase(key); }

std::vector<std::string> FileStore::keys() const {
  std::vector<std::string> out;
  for (auto& [k, v] : data_) out.push_back(k);
  return out;
}

bool FileStore::flush() {
  if (readOnly()) {
    std::fprintf(stderr, "vaultmere: not saving progress to %s: %s\n", path_.c_str(),
                 keptBecause_.c_str());
    return false;
  }
  std::string dir = dirOf(path_);
  if (!makeDirs(dir)) {
    std::fprintf(stderr, "vaultmere: cannot make %s: %s\n", dir.c_str(), std::strerror(errno));
    return false;
  }
  // It lies in the store's own directory because rename cannot cross file systems. The process
  // number keeps two running games from writing the same temporary and lets removeDeadTemporaries
  // judge it later.
  std::string tmp = path_ + ".tmp-" + std::to_string(getpid());
  std::string text = encode(data_);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::fprintf(stderr, "vaultmere: cannot write %s: %s\n", tmp.c_str(), std::strerror(errno));
    return false;
  }
  size_t done = 0;
  bool ok = true;
  while (done < text.size()) {
    // One write may take only part of the text: if 60 of 100 bytes go out, the next round offers
    // the 40 from offset 60.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += size_t(n);
  }
  // The contents must be on disk before the rename, or a power cut could leave the store's name on
  // an incomplete file.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  // The rename swaps the files in one step, so a reader finds the old store or the new one, whole.
  // After an earlier failure it is skipped and the old store stays.
  if (ok && std::rename(tmp.c_str(), path_.c_str()) != 0) ok = false;
  if (!ok) {
    std::fprintf(stderr, "vaultmere: saving progress to %s failed: %s\n", path_.c_str(),
                 std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename is durable only once the directory is on disk too.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // By now the new file is in place, so a directory that cannot be opened or synced does not turn
  // the save into a failure.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace platform
