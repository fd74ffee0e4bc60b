// The game's built-in settings, in one place: the title, the ad network's
// ids, the outgoing links and the more-games list. Nothing here is changed
// at run time.
#pragma once

#include <array>
#include <string>

namespace shell::settings {

inline constexpr const char* kGameTitle = "Vaultmere";

// ---- advertising
inline constexpr const char* kAdAppId = "vaultmere-app-7d41c0";
inline constexpr const char* kBannerUnit = "vaultmere-banner-01";
inline constexpr const char* kInterstitialUnit = "vaultmere-interstitial-01";
inline constexpr const char* kRewardedUnit = "vaultmere-rewarded-01";

// ---- links, all opened in the system browser
// The game's own store page ("rate this game").
inline constexpr const char* kGameStorePage =
    "https://apps.vaultmere.example/details?id=example.vaultmere.escape";
// The maker's page in the store: the list of its apps.
inline constexpr const char* kMakerStorePage =
    "https://apps.vaultmere.example/developer?id=Vaultmere+Games";

// One walkthrough video per level 1 to 13; place 0 is unused.
inline constexpr std::array<const char*, 14> kWalkthrough = {
    "",
    "https://video.vaultmere.example/walkthrough/level-01",
    "https://video.vaultmere.example/walkthrough/level-02",
    "https://video.vaultmere.example/walkthrough/level-03",
    "https://video.vaultmere.example/walkthrough/level-04",
    "https://video.vaultmere.example/walkthrough/level-05",
    "https://video.vaultmere.example/walkthrough/level-06",
    "https://video.vaultmere.example/walkthrough/level-07",
    "https://video.vaultmere.example/walkthrough/level-08",
    "https://video.vaultmere.example/walkthrough/level-09",
    "https://video.vaultmere.example/walkthrough/level-10",
    "https://video.vaultmere.example/walkthrough/level-11",
    "https://video.vaultmere.example/walkthrough/level-12",
    "https://video.vaultmere.example/walkthrough/level-13",
};

// ---- the more-games panel: the maker's other games, in the panel's order.
// Each entry opens the store's page of the game with that app id.
inline constexpr const char* kStoreDetailsPage = "https://apps.vaultmere.example/details?id=";

struct OtherGame {
  const char* title;
  const char* appId;
};

inline constexpr int kOtherGames = 17;
inline constexpr std::array<OtherGame, kOtherGames> kOtherGamesList = {{
    {"Lighthouse Keeper's Escape", "example.vaultmere.lighthouse"},
    {"The Clockmaker's Attic", "example.vaultmere.clockmaker"},
    {"Greenhouse Lockdown", "example.vaultmere.greenhouse"},
    {"Submarine Hatch", "example.vaultmere.submarine"},
    {"Museum After Hours", "example.vaultmere.museum"},
    {"Snowbound Cabin", "example.vaultmere.cabin"},
    {"The Alchemist's Cellar", "example.vaultmere.alchemist"},
    {"Night Train Compartment", "example.vaultmere.nighttrain"},
    {"Observatory Dome", "example.vaultmere.observatory"},
    {"Bakery Backroom", "example.vaultmere.bakery"},
    {"Old Post Office", "example.vaultmere.postoffice"},
    {"Toy Workshop", "example.vaultmere.toyworkshop"},
    {"Desert Outpost", "example.vaultmere.outpost"},
    {"Library of Whispers", "example.vaultmere.library"},
    {"Harbour Warehouse", "example.vaultmere.harbour"},
    {"Mountain Monastery", "example.vaultmere.monastery"},
    {"Castle Kitchen", "example.vaultmere.castlekitchen"},
}};

// The store address of other game N (1 to 17); empty outside the list.
inline std::string otherGameAddress(int n) {
  if (n < 1 || n > kOtherGames) return "";
  return std::string(kStoreDetailsPage) + kOtherGamesList[size_t(n - 1)].appId;
}

}  // namespace shell::settings
