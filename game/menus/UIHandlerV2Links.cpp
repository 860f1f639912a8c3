// The main menu's outward buttons: store pages, share, cross-promotion, the
// rewarded and interstitial buttons, and the rate-us and more-games panels.

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/menus/SocialNetworks.h"
#include "game/menus/UIHandlerV2.h"
#include "game/menus/rate/Rate.h"

namespace {

// Sent by RewardedVideo, which has no kind of its own; showRewardedVideo also passes 0 as the
// fallback for its integer argument.
constexpr int kNothing = 0;
constexpr int kShopCoins = 6;
constexpr float kRateCoinsDelay = 0.5f;
constexpr float kRateCloseSeconds = 1.0f;

// RewardedVideo, showRewardedVideo and LessCashWatchVideo all end here. The kind travels through a
// shared static and not as a parameter, so it holds only the latest request.
void showRewarded(int kind) {
  // The kind first: the facade reads it as it shows the video.
  UIHandlerV2::rewardIndex = kind;
  AdsAdopter::showRewarded();
}

}  // namespace

// Gives each handler the name it is called by. The lambdas capture this object, and the two that
// take an argument unpack it before the call.
void UIHandlerV2::bindLinks() {
  method("UrlHandler", [this](const eng::Arg& a) { UrlHandler(eng::argString(a)); });
  method("cpLinkOpening", [this] { cpLinkOpening(); });
  method("RewardedVideo", [this] { RewardedVideo(); });
  method("showRewardedVideo", [this](const eng::Arg& a) { showRewardedVideo(eng::argInt(a, 0)); });
  method("LessCashWatchVideo", [this] { LessCashWatchVideo(); });
  method("showInterstitialAd", [this] { showInterstitialAd(); });
  method("CheckInterstitialInit", [this] { CheckInterstitialInit(); });
  method("showMorePanel", [this] { showMorePanel(); });
  method("showRateUs", [this] { showRateUs(); });
  method("hideRateUs", [this] { hideRateUs(); });
}

// The button's name picks the page by an exact, case-sensitive match; a name that fits no branch
// does nothing.
void UIHandlerV2::UrlHandler(const std::string& buttonName) {
  if (buttonName == "More") {
    // Raised before the page opens, so the flag is already in place when the player leaves the
    // game.
    AdsAdopter::dontShowAppOpenAd = true;
    eng::Log::info("dontShowAppOpenAd: True");
    eng::Platform::openUrl(developerPageUrl);
  } else if (buttonName == "Share") {
    AdsAdopter::dontShowAppOpenAd = true;
    SocialNetworks::ShareURL("Quillmarsh", gameStorePageUrl);
  } else if (buttonName == "RateUS") {
    AdsAdopter::dontShowAppOpenAd = true;
    eng::Platform::openUrl(gameStorePageUrl);
  } else if (buttonName == "Cp1") {
    eng::Platform::openUrl(crossPromoGame1Url);
  } else if (buttonName == "Cp2") {
    eng::Platform::openUrl(crossPromoGame2Url);
  }
}

void UIHandlerV2::cpLinkOpening() {
  AdsAdopter::dontShowAppOpenAd = true;
  AdsAdopter::log("cp_link_opened_from_mode_selection");
  eng::Platform::openUrl(crossPromoGame1Url);
}

// The leading :: picks this file's helper, which stores the kind before it calls the facade.
void UIHandlerV2::RewardedVideo() { ::showRewarded(kNothing); }

void UIHandlerV2::showRewardedVideo(int kind) { ::showRewarded(kind); }

void UIHandlerV2::LessCashWatchVideo() { ::showRewarded(kShopCoins); }

void UIHandlerV2::showInterstitialAd() { AdsAdopter::showInterstitial2(); }

void UIHandlerV2::CheckInterstitialInit() {
  if (AdsAdopter::interstitialInitDone) return;
  // Both flags go up before the request, so a second call stops at the check above. They record
  // that a request was made, not that an advert has loaded.
  AdsAdopter::interstitial2InitDone = true;
  AdsAdopter::interstitialInitDone = true;
  AdsAdopter::reqInterstitial();
}

void UIHandlerV2::showMorePanel() {
  if (eng::GameObject* b = backButtonForQuit.get()) b->setActive(true);
  if (eng::GameObject* p = moreGamesPanel.get()) p->setActive(true);
}

// Both run in real time, so they also run while the time scale is 0.
void UIHandlerV2::showRateUs() {
  // The panel starts to come in at once; the cash text follows from its own routine.
  rateUsIn();
  startRoutine(rateUsCoins());
}

void UIHandlerV2::hideRateUs() { startRoutine(rateUsOut()); }

void UIHandlerV2::rateUsIn() {
  Rate* rate = ratePanel.get();
  if (!rate) return;
  // Activation comes before the trigger, so the animator is on an active object when it is told to
  // play.
  rate->gameObject().setActive(true);
  if (eng::Animator* a = rate->gameObject().getComponent<eng::Animator>()) a->setTrigger("in");
}

// The coins are copied half a second after the show began, even when the
// panel is already closing by then.
eng::Routine UIHandlerV2::rateUsCoins() {
  co_await eng::waitRealSeconds(kRateCoinsDelay);
  if (eng::Text* to = rateUsPlayerCashText.get())
    if (eng::Text* from = playerCashText.get()) to->text = from->text;
}

// Waits a frame, triggers the closing animation and gives it a second before the panel is hidden.
eng::Routine UIHandlerV2::rateUsOut() {
  co_await eng::nextFrame();
  if (Rate* rate = ratePanel.get())
    if (eng::Animator* a = rate->gameObject().getComponent<eng::Animator>()) a->setTrigger("out");
  co_await eng::waitRealSeconds(kRateCloseSeconds);
  // The handle is read again after the wait, because the panel may have been destroyed in the
  // meantime.
  if (Rate* rate = ratePanel.get()) rate->gameObject().setActive(false);
}
