// The progress store on disk: one file, replaced atomically on every flush.
#pragma once

#include <map>
#include <string>

#include "platform/services.h"

namespace platform {

class FileStore : public Store {
 public:
  // Reads the file if it exists. A damaged or unreadable file is moved aside
  // (its name gets ".damaged-N") and the store starts empty.
  explicit FileStore(std::string path);
  std::optional<Value> get(const std::string& key) const override;
  void set(const std::string& key, const Value& v) override;
  void remove(const std::string& key) override;
  std::vector<std::string> keys() const override;
  bool flush() override;

  const std::string& path() const { return path_; }
  const std::string& setAside() const { return setAside_; }  // where a damaged file went

  // The store's usual place: $XDG_DATA_HOME/vaultmere/Wardlock.store, else
  // ~/.local/share/vaultmere/Wardlock.store.
  static std::string defaultPath();

  static std::string encode(const std::map<std::string, Value>& data);
  // False on any fault in the text.
  static bool decode(const std::string& text, std::map<std::string, Value>& out, std::string& why);

 private:
  std::string path_;
  std::string setAside_;
  std::map<std::string, Value> data_;
};

}  // namespace platform
