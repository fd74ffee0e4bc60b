/*
 * Holds the list of languages and turns a chosen language's table into looked-up texts. An index
 * picks the bytes through tableBytes, which then pass through decode, splitLines and find in that
 * order. The lines are views into the decoded string, so it must stay alive until the last find;
 * find itself returns copies.
 */
#include "shell/lang.h"

#include <cstdio>
#include <set>

#include "stage/resources.h"

namespace shell::lang {

const std::array<Language, 34>& languages() {
  // A row's position is the language's number, which the progress store keeps between runs.
  // Reordering rows would make a saved number mean another language.
  static const std::array<Language, 34> all = {{
      {"", "", ""},
      {"EN", "english", "en"},
      {"PT", "português", "pt"},
      {"RU", "русский", "ru"},
      {"RO", "Română", "ro"},
      {"RM", "Deutsche", "rm"},
      {"IT", "italiano", "it"},
      {"JP", "日本語", "jb"},
      {"FR", "français", "fr"},
      {"CH", "中文", "ch"},
      {"AR", "العربية", "ar"},
      {"IN", "Indonesian", "in"},
      {"SP", "Español", "sp"},
      {"HI", "हिंदी", "hi"},
      {"NE", "Nederlands", "ne"},
      {"KO", "한국어", "ko"},
      {"CZ", "čeština", "cz"},
      {"PO", "Polskie", "po"},
      {"SV", "svenska", "sv"},
      {"DA", "dansk", "da"},
      {"HE", "עִברִית", "he"},
      {"TR", "Türk", "tr"},
      {"VI", "Tiếng Việt", "vi"},
      {"EA", "eesti", "ea"},
      {"FP", "Pilipino", "fp"},
      {"GK", "Ελληνικά", "gk"},
      {"KH", "Kurdî", "kh"},
      {"LA", "Latvijas", "la"},
      {"MY", "Malay", "my"},
      {"PN", "فارسی", "pn"},
      {"SA", "Српски", "sa"},
      {"SK", "slovenský", "sk"},
      {"TI", "ไทย", "ti"},
      {"UN", "український", "un"},
  }};
  return all;
}

std::string_view tableBytes(int index) {
  if (index < 1 || index > 33) return {};
  std::string path = std::string("lang/") + languages()[size_t(index)].table + ".txt";
  if (auto r = stage::resource(path)) return *r;
  // Kept across calls, so a missing table is reported only on the first request for its index.
  static std::set<int> said;
  if (said.insert(index).second)
    std::fprintf(stderr, "vaultmere: the language table %s is not built in; its texts are empty\n",
                 path.c_str());
  return {};
}

std::string decode(std::string_view bytes) {
  static constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  return std::string(bytes);
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t lf = text.find('\n', start);
    // The rest is added even when empty: "a\n" gives "a" and "", and an empty text gives one empty
    // line.
    if (lf == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
}

std::optional<std::string> find(const std::vector<std::string_view>& lines, std::string_view key) {
  if (key.empty()) return std::nullopt;
  for (std::string_view line : lines) {
    // Without a "|" the whole line is kept. With key "IDS_TR_YES=", the line "IDS_TR_YES=Oui|x"
    // gives "Oui".
    std::string_view part = line.substr(0, line.find('|'));
    if (part.substr(0, key.size()) == key) return std::string(part.substr(key.size()));
  }
  return std::nullopt;
}

}  // namespace shell::lang
