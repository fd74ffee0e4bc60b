// The 33 built-in language tables and the text lookup on them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell::lang {

struct Language {
  const char* table;  // file name in lang/, without ".txt"
  const char* name;   // the chooser's display name
  const char* face;   // the flag face's label
};

// Index 1 to 33 in the chooser's order; place 0 is empty.
const std::array<Language, 34>& languages();

// The table's bytes as built into the program; empty (and said on stderr
// once) when the program lacks it.
std::string_view tableBytes(int index);

// UTF-8 text with a leading byte-order mark dropped.
std::string decode(std::string_view bytes);

// The text split at every LF (a CR stays part of its line).
std::vector<std::string_view> splitLines(std::string_view text);
// The lines point into the text: it must outlive them.
std::vector<std::string_view> splitLines(std::string&& text) = delete;

// The text of the first line whose part before its first "|" begins with
// `key` (handed over with its "="): that part after the key, blanks kept.
// None when no line begins with it.
std::optional<std::string> find(const std::vector<std::string_view>& lines, std::string_view key);

}  // namespace shell::lang
