// Self-localising labels: each asks the shell for the text of its key one
// turn after it comes on screen (after the set-up of the screen holding it)
// and shows it in its field `txt`.
#include "shell/labels.h"

#include <memory>
#include <string>

#include "shell/lang.h"
#include "shell/main.h"
#include "stage/stage.h"

namespace shell {

namespace {

class Label : public stage::Clip {
 public:
  explicit Label(std::string key) : key_(std::move(key)) {}

  void init() override {
    // The delay dies with the label, so one that left the screen first
    // fetches nothing.
    setFrameScript(1, [this] { after(0, [this] { fill(); }); });
    if (faces()) setFrameScript(2, [this] { after(0, [this] { fill(); }); });
  }

 protected:
  // Two faces with a key each (the sound toggle); otherwise one key.
  virtual bool faces() const { return false; }
  virtual std::string key() const { return key_; }

 private:
  void fill() {
    Main* m = Main::find(stage());
    if (!m) return;
    Main::locText(at("txt"), m->textFor(key()));
  }
  std::string key_;
};

// The options panel's sound toggle: it names what a tap does.
class SoundToggle : public Label {
 public:
  SoundToggle() : Label("") {}

 protected:
  bool faces() const override { return true; }
  std::string key() const override {
    return currentFrame() == 2 ? "IDS_TR_SOUND_ON=" : "IDS_TR_SOUND_OFF=";
  }
};

// The level-complete heading: its key comes from the level just played.
class LevelCompletedLabel : public Label {
 public:
  LevelCompletedLabel() : Label("") {}

 protected:
  std::string key() const override {
    Main* m = Main::find(const_cast<LevelCompletedLabel*>(this)->stage());
    return "IDS_TR_LEVELCOM_" + std::to_string(m ? m->lev() : 0) + "=";
  }
};

// The rate graphic: face N is the words "rate this game" of table N, as a
// picture in each language would be; the shell picks the face.
class RateFaces : public stage::Clip {
 public:
  void init() override {
    for (int f = 1; f <= totalFrames(); ++f) setFrameScript(f, [this, f] { setCaption(words(f)); });
  }

 private:
  static std::string words(int table) {
    std::string text = lang::decode(lang::tableBytes(table));
    return lang::find(lang::splitLines(text), "IDS_TR_RATE_THIS_GAME=").value_or("");
  }
};

struct Fixed {
  const char* design;
  const char* key;
};

// The labels of the shell's screens, each design with its one key.
constexpr Fixed kFixed[] = {
    {"dfuyguji_3285", "IDS_TR_PLAY="},
    {"NCXH_3398", "IDS_TR_LEVEL_SELECT="},
    {"BXcopy_3406", "IDS_TR_LEVEL_1="},
    {"wt5red7udyrtu_3411", "IDS_TR_LEVEL_2="},
    {"es6yrtutygi_3418", "IDS_TR_LEVEL_3="},
    {"drutyfiuyo9_3426", "IDS_TR_LEVEL_4="},
    {"wqrtesu7ti_3432", "IDS_TR_LEVEL_5="},
    {"gkjhlklk__3436", "IDS_TR_LEVEL_6="},
    {"hjhgkgjkll_3441", "IDS_TR_LEVEL_7="},
    {"ftmj_3445", "IDS_TR_LEVEL_8="},
    {"rengf_3449", "IDS_TR_LEVEL_9="},
    {"th_3453", "IDS_TR_LEVEL_10="},
    {"rj_3457", "IDS_TR_LEVEL_11="},
    {"hjhgkgjkllcopy_3461", "IDS_TR_LEVEL_12="},
    {"dghdtaa_3465", "IDS_TR_LEVEL_13="},
    {"NGD_copy_3534", "IDS_TR_MORE_GAMES="},
    {"FXDGB_3469", "IDS_TR_OPTION="},
    {"Symbol16copy9_3475", "IDS_TR_MENU="},
    {"Symbol17copy4_3476", "IDS_TR_WALKTHROUGH="},
    {"Symbol5copy29_3477", "IDS_TR_LEVEL_SELECT="},
    {"hlhjlcopy_3487", "IDS_TR_LEVEL_SCORE="},
    {"dfdsf_3489", "IDS_TR_NEXT="},
    {"CXGH_3490", "IDS_TR_CONGRATULATION="},
    {"NCXHF_3491", "IDS_TR_OVER_ALL_TIME="},
    {"dyhgk_3492", "IDS_TR_GAME_SCORE="},
    {"gyfikoj__plo_copy2_3535", "IDS_TR_REPLAY="},
    {"Symbol21copy5_9", "IDS_TR_ARE_YOU_SURE="},
    {"Symbol22copy5_10", "IDS_TR_YES="},
    {"Symbol23copy5_11", "IDS_TR_NO="},
    // Captions beyond that set, on the same template.
    {"rateLabel", "IDS_TR_RATE_THIS_GAME="},
    {"totalsLabel", "IDS_TR_OVER_ALL_SCORE="},
    {"backLabel", "IDS_TR_BACK="},
    {"optionsHeading", "IDS_TR_OPTION="},
    {"roomLoader", "IDS_TR_LEVEL_13="},
};

const bool registered = [] {
  auto& r = stage::Registry::global();
  for (const Fixed& f : kFixed) {
    std::string key = f.key;
    r.add(f.design, [key] { return std::make_shared<Label>(key); });
  }
  r.add("Symbol25_3478", [] { return std::make_shared<SoundToggle>(); });
  r.add("rtretertcopy_3486", [] { return std::make_shared<LevelCompletedLabel>(); });
  r.add("rateFaces", [] { return std::make_shared<RateFaces>(); });
  return true;
}();

}  // namespace

void refreshLabels(stage::Clip& root) {
  // Showing a label's face again runs its fetch again.
  if (dynamic_cast<Label*>(&root)) root.gotoAndStop(root.currentFrame());
  for (auto& child : root.children()) refreshLabels(*child);
}

}  // namespace shell
