/*
 * Draws placeholder ads as clips in the stage's overlay and keeps a loading and a ready flag for
 * each kind. A load sets a timer that turns the kind ready, and show spends that flag before
 * drawing a full-screen ad; the banner is drawn without asking for it. Nothing else records what
 * is up: the clip's layer name is looked up again to find an ad, to refuse a second one or to
 * close it. Both loading and showing need attach to have run first.
 */
#include "platform/stand_in_ads.h"

#include "stage/stage.h"

namespace platform {

namespace {

const char* layerName(AdKind k) {
  switch (k) {
    case AdKind::Banner:
      return "ad_banner";
    case AdKind::Interstitial:
      return "ad_interstitial";
    case AdKind::Rewarded:
      return "ad_rewarded";
  }
  return "ad";
}

stage::ClipPtr box(stage::Stage& st, const std::string& name, double w, double h, uint32_t fill,
                   const std::string& caption, double csize) {
  auto c = st.makePlain(stage::Kind::Clip, name);
  auto& look = c->lookPatch();
  look.shape = stage::Shape::Rect;
  look.w = w;
  look.h = h;
  look.fill = fill;
  look.line = 0xFFFFFF;
  look.caption = caption;
  look.captionSize = csize;
  return c;
}

}  // namespace

void StandInAds::attach(stage::Stage& st) {
  stage_ = &st;
  st.on(stage::StageEv::Back, this, "closeAd", [this] { closeFullScreen(); });
}

void StandInAds::closeFullScreen() {
  if (!stage_) return;
  stage::Clip& layer = stage_->overlay();
  // The banner is not in this list, so the back key leaves it up.
  for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded})
    if (stage::Clip* c = layer.find(layerName(k))) layer.discardChild(c);
}

bool StandInAds::ready(AdKind kind) const { return slot(kind).ready; }

void StandInAds::load(AdKind kind, const std::string& unitId) {
  Slot& s = slot(kind);
  s.unit = unitId;
  // The unit is already stored above, so a load refused here still changes the caption of the next
  // ad drawn.
  if (s.loading || s.ready || !stage_) return;  // one load at a time
  s.loading = true;
  stage_->setTimeout(&stage_->overlay(), readyAfterMs_, [this, kind] {
    Slot& done = slot(kind);
    done.loading = false;
    done.ready = true;
  });
}

void StandInAds::show(AdKind kind) {
  if (!stage_) return;
  if (kind == AdKind::Banner) return drawBanner();
  Slot& s = slot(kind);
  if (!s.ready) return;
  s.ready = false;  // shown once
  drawFullScreen(kind);
}

stage::Clip* StandInAds::onScreen(AdKind kind) const {
  return stage_ ? stage_->overlay().find(layerName(kind)) : nullptr;
}

void StandInAds::drawBanner() {
  if (onScreen(AdKind::Banner)) return;
  auto b = box(*stage_, layerName(AdKind::Banner), 320, 50, 0x37474F,
               "advertisement (" + slot(AdKind::Banner).unit + ")", 14);
  // 25 is half the banner's height of 50.
  b->setPos(stage::kScreenW / 2.0, stage::kScreenH - 25);
  stage_->overlay().addChild(b);
}

void StandInAds::drawFullScreen(AdKind kind) {
  if (onScreen(kind)) return;
  bool video = kind == AdKind::Rewarded;
  auto ad = box(
      *stage_, layerName(kind), stage::kScreenW, stage::kScreenH, video ? 0x1A237E : 0x263238,
      std::string(video ? "rewarded video" : "advertisement") + " (" + slot(kind).unit + ")", 40);
  ad->lookPatch().anchor = stage::Anchor::TopLeft;
  auto close = box(*stage_, "close_ad", 140, 70, 0xC62828, "close", 26);
  close->setPos(stage::kScreenW - 90, 55);
  close->setHandCursor(true);
  stage::Stage* st = stage_;
  // The handler looks the ad up by name instead of keeping its pointer, so it does nothing if that
  // ad is already gone, and it leaves a full-screen ad of the other kind alone.
  close->on(stage::Ev::Click, this, "close", [st, kind](stage::PointerEvent&) {
    stage::Clip& layer = st->overlay();
    if (stage::Clip* c = layer.find(layerName(kind))) layer.discardChild(c);
  });
  ad->addChild(close);
  // Full-screen ads go over the banner as well.
  stage_->overlay().addChild(ad);
}

}  // namespace platform
