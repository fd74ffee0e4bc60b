// The shell's text lookup and the language chooser of the main menu.
#include <cstdio>

#include "shell/lang.h"
#include "shell/main.h"

namespace shell {

using stage::Ev;
using stage::PointerEvent;

namespace {

// The "=" belongs to the key because the lookup matches by prefix: a bare "IDS_TR_NO" would also
// match a line starting "IDS_TR_NOTE=", and the "=" would stay in the text.
const char* kAreYouSure = "IDS_TR_ARE_YOU_SURE=";
const char* kYes = "IDS_TR_YES=";
const char* kNo = "IDS_TR_NO=";

}  // namespace

// The decoded text is a local that the lines point into, so nothing here may keep a line after the
// return. strloc_ must be 1 to 33, as readStore and click_fun ensure.
void Main::getLanguage() {
  // Anew on every call: the chosen table, decoded and split.
  std::string text = lang::decode(byteAarray_[size_t(strloc_)]);
  auto lines = lang::splitLines(text);
  auto textOf = [&](const std::string& key) {
    if (auto t = lang::find(lines, key)) return *t;
    // Every key asked for should stand in every table; a miss shows nothing.
    if (missedKeys_.insert(std::to_string(strloc_) + " " + key).second)
      std::fprintf(stderr, "vaultmere: the language table %s has no line for %s\n",
                   lang::languages()[size_t(strloc_)].table, key.c_str());
    return std::string();
  };
  if (getstring1_) locText(at_path("play_btn.txt"), textOf(*getstring1_));
  locText(at_path("gamesClose_mc.aru.txt"), textOf(kAreYouSure));
  locText(at_path("gamesClose_mc.yes_btn.txt"), textOf(kYes));
  locText(at_path("gamesClose_mc.no_btn.txt"), textOf(kNo));
  if (getstring7_) locText(at_path("title1.txt"), textOf(*getstring7_));
  // The last label's key stays set, so a later call, such as after a language change, looks it up
  // again too.
  if (commanString1_) commanString2_ = textOf(*commanString1_);
}

// Only sets the keys; the two fields change at the next getLanguage.
void Main::resetfun() {
  getstring1_ = "IDS_TR_PLAY=";
  getstring7_ = "IDS_TR_Title=";
}

void Main::referstring() {
  getstring1_.reset();
  getstring7_.reset();
}

void Main::locText(stage::Clip& field, const std::string& text) { field.setText(text); }

// The key and the result travel through members, and the call also rewrites the other fields
// getLanguage serves.
std::string Main::textFor(const std::string& key) {
  commanString1_ = key;
  getLanguage();
  return commanString2_;
}

void Main::startfunloc() {
  Clip& box = at("combobox");
  box.at("txt").setText(lang::languages()[1].name);
  box.at("flag").gotoAndStop(lang::languages()[1].face);
  // A stored choice replaces the English default just shown; loc2_ counts only together with
  // loc1_.
  if (loc1_) {
    box.at("txt").setText(*loc1_);
    if (loc2_) box.at("flag").gotoAndStop(*loc2_);
  }
  Clip& list = at("langbox");
  list.setVisible(false);
  box.setHandCursor(true);
  for (Clip* c : {&box, &list}) {
    c->on(Ev::Over, this, "over_fun", [this](PointerEvent&) { over_fun(); });
    c->on(Ev::Out, this, "out_fun", [this](PointerEvent&) { out_fun(); });
  }
  // The number in the entry's name is the language index, which click_fun reads back from it.
  for (int i = 1; i <= kLanguages; ++i) {
    Clip& entry = list.at("lb" + std::to_string(i));
    entry.on(Ev::Press, this, "click_fun", [this](PointerEvent& e) { click_fun(e); });
    entry.at("txt").setText(lang::languages()[size_t(i)].name);
    entry.at("flag").gotoAndStop(lang::languages()[size_t(i)].face);
  }
}

void Main::over_fun() { at("langbox").setVisible(true); }
void Main::out_fun() { at("langbox").setVisible(false); }

void Main::click_fun(PointerEvent& e) {
  Clip* entry = e.currentTarget;
  if (!entry) return;
  Clip* field = entry->find("txt");
  // Only a press on the entry's name chooses it.
  if (!field || !e.target || !field->contains(e.target)) return;
  // "lb7" gives 7, the JP row. The range check keeps strloc_ a valid index into the tables.
  auto i = stage::trailingNumber(entry->name());
  if (!i || *i < 1 || *i > kLanguages) return;
  strloc_ = *i;
  loc1_ = field->text();
  // The flag is remembered by frame number, not by its label, and that number is what gets stored.
  loc2_ = entry->at("flag").currentFrame();
  Clip& box = at("combobox");
  box.at("txt").setText(*loc1_);
  box.at("flag").gotoAndStop(*loc2_);
  at_path("Rate_mc.Rate").gotoAndStop(strloc_);
  // Both calls read what was set above: getLanguage uses the new strloc_, and loadcook saves it
  // with loc1_ and loc2_.
  getLanguage();
  loadcook();
  at("langbox").setVisible(false);
}

}  // namespace shell
