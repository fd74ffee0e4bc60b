// Files built into the program (scene files, language tables, sounds).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace stage {

struct Resource {
  std::string_view path;  // relative to the source tree, e.g. "lang/EN.txt"
  std::string_view data;
};

const std::vector<Resource>& resources();
std::optional<std::string_view> resource(std::string_view path);

}  // namespace stage
