/*
 * Runs the rating dialog from star tap to timed close. A tap sets the star count, which decides
 * whether the thanks or the store button is offered, and stores the tapped index. The buttons then
 * start one of two routines or act at once, and both ways of opening the store share one helper.
 */
#include "game/menus/rate/Rate.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AdsAdopter.h"
#include "game/core/PrefKeys.h"

namespace {

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

Rate::Rate() {
  method("Ratebtn", [this] { Ratebtn(); });
  method("enableStarsAnimation", [this] { enableStarsAnimation(); });
  method("Starsclick", [this](const eng::Arg& a) { Starsclick(eng::argInt(a, 0)); });
  method("StarsclickForOnEnable", [this](const eng::Arg& a) { StarsclickForOnEnable(eng::argInt(a, 0)); });
  method("RateNow", [this] { RateNow(); });
  method("RateNO", [this] { RateNO(); });
  method("ThankYouCoroutine", [this] { ThankYouCoroutineCall(); });
  method("rateCoroutine", [this] { rateCoroutineCall(); });
}

void Rate::start() { instance = this; }

void Rate::onDestroy() {
  // Clears the shared handle only if it still points here, so a newer dialog's registration
  // survives.
  if (instance.get() == this) instance.reset(nullptr);
}

// Restores the starting layout, because ThankYouCoroutine leaves the content hidden when it
// closes.
void Rate::onEnable() {
  show(RatePanel, true);
  show(ratePanelContent, true);
  show(Thankpanel, false);
}

void Rate::Ratebtn() { show(RatePanel, true); }

void Rate::enableStarsAnimation() {
  if (eng::Animator* a = startsAnimator.get()) a->setEnabled(true);
}

// Index 2 gives a count of 3, lights stars 0 to 2 and offers the thanks button; index 3 gives 4
// and offers the store button.
void Rate::Starsclick(int n) {
  StarsCount = n + 1;
  // The tapped star and every star before it are lit; each keeps its colour.
  for (size_t i = 0; i < stars.size(); ++i)
    if (eng::Image* star = stars[i].get()) star->color.a = static_cast<int>(i) <= n ? 1.0f : 0.0f;
  // Reached with index -1, which turns all the stars transparent and leaves both buttons as they
  // were.
  if (StarsCount == 0) {
    show(ratePanelContent, true);
    if (!stars.empty())
      if (eng::Image* first = stars.front().get()) first->color.a = 0.0f;
  }
  if (StarsCount >= 1 && StarsCount <= 3) {
    show(thanksButtonGameObject, true);
    show(rateButtonGameObject, false);
  } else if (StarsCount >= 4) {
    show(thanksButtonGameObject, false);
    show(rateButtonGameObject, true);
  }
  saveRating(n);
}

void Rate::StarsclickForOnEnable(int n) { Starsclick(n); }

void Rate::openStorePage() {
  // Set before the page opens, while the game is still in front.
  AdsAdopter::dontShowAppOpenAd = true;
  eng::Log::info("dontShowAppOpenAd: True");
  eng::Platform::openUrl(storePageUrl + applicationId);
}

void Rate::RateNow() {
  if (StarsCount > 3) openStorePage();
  // Reuses the dismiss button's click action, so closing has one path whether or not the store
  // opened.
  if (eng::Button* no = noButton.get()) no->onClick.invoke();
}

void Rate::RateNO() { show(RatePanel, false); }

void Rate::ThankYouCoroutineCall() { startRoutine(ThankYouCoroutine(), "ThankYouCoroutine"); }

eng::Routine Rate::ThankYouCoroutine() {
  // The thank-you replaces the content after 0.3 s and the dialog closes at 1.6 s.
  co_await eng::waitRealSeconds(0.3f);
  show(ratePanelContent, false);
  show(Thankpanel, true);
  co_await eng::waitRealSeconds(1.3f);
  show(Thankpanel, false);
  show(RatePanel, false);
}

void Rate::rateCoroutineCall() { startRoutine(rateCoroutine(), "rateCoroutine"); }

// Opens the store without checking the star count, unlike RateNow.
eng::Routine Rate::rateCoroutine() {
  co_await eng::waitRealSeconds(0.3f);
  openStorePage();
  co_await eng::waitRealSeconds(1.3f);
  show(RatePanel, false);
}

void Rate::saveRating(int rating) { eng::Prefs::setInt(PrefKeys::rating, rating); }

int Rate::getSavedRating() { return eng::Prefs::getInt(PrefKeys::rating, -1); }
