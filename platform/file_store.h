// The progress store on disk: one file, replaced atomically on every flush.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/services.h"

namespace platform {

class FileStore : public Store {
 public:
  // What reading the store's file found.
  struct FileRead {
    enum Result { Absent, Read, Failed, TooLarge } result = Absent;
    std::string text;    // Read: the whole file
    int error = 0;       // Failed: the errno
    long long size = 0;  // TooLarge: the file's size, as far as it is known
  };
  // The largest store file that is read. The game writes 29 short keys,
  // under two kilobytes; a file beyond this was not written by it, and
  // reading it whole (and writing it back at every save) is refused.
  static constexpr size_t kMaxFileBytes = size_t(64) << 10;
  using Reader = std::function<FileRead(const std::string& path)>;
  static FileRead readWhole(const std::string& path);

  // Reads the file if it exists. A file that was read and is damaged, or
  // that is larger than kMaxFileBytes, is moved aside (its name gets
  // ".damaged-N") and the store starts empty. A file that
  // could not be read may still hold good progress: the store starts empty
  // and this run never writes over it.
  explicit FileStore(std::string path, const Reader& read = readWhole);
  std::optional<Value> get(const std::string& key) const override;
  void set(const std::string& key, const Value& v) override;
  void remove(const std::string& key) override;
  std::vector<std::string> keys() const override;
  bool flush() override;

  const std::string& path() const { return path_; }
  const std::string& setAside() const { return setAside_; }  // where a damaged file went
  // The file could not be read at start, or was damaged and could not be
  // moved aside: this run never writes over it.
  bool readOnly() const { return !keptBecause_.empty(); }

  // The store's usual place: $XDG_DATA_HOME/vaultmere/Wardlock.store, else
  // ~/.local/share/vaultmere/Wardlock.store.
  static std::string defaultPath();

  static std::string encode(const std::map<std::string, Value>& data);
  // False on any fault in the text.
  static bool decode(const std::string& text, std::map<std::string, Value>& out, std::string& why);

 private:
  std::string path_;
  std::string setAside_;
  std::string keptBecause_;  // why this run does not save over the file
  std::map<std::string, Value> data_;
};

}  // namespace platform
