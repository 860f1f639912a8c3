/*
 * Takes the player through consent on the way to scene 1. start() leaves at once when offline;
 * otherwise consentCheck reads the stored status and either leaves or sends a request to the kit.
 * The answer passes through updateDone, LoadConsentForm and formLoaded, and a dismissal without
 * error loops back to LoadConsentForm until consent is no longer required. Once the request stage
 * is reached, the exits go through postConsent, whose delayed call loads the scene.
 */
#include "game/core/GDPRScript.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/kits/Kits.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "game/core/PrefKeys.h"

namespace {

constexpr int kSplashScene = 1;

// A missing key reads as 0, which counts as consent not done.
int storedConsentStatus() { return eng::Prefs::getInt(eng::kits::Consent::kStatusKey, 0); }

}  // namespace

// The delayed calls find their targets by these names, so they must match the strings passed to
// invoke().
GDPRScript::GDPRScript() {
  method("LoadConsentForm", [this] { LoadConsentForm(); });
  method("postConsentTobeInvoked", [this] { postConsentTobeInvoked(); });
}

eng::kits::Consent& GDPRScript::kit() { return consentKit ? *consentKit : eng::kits::consent(); }

void GDPRScript::start() {
  eng::Screen::setSleepTimeout(eng::Screen::kNeverSleep);
  if (!eng::Platform::networkReachable()) {
    world().loadScene(kSplashScene);
    eng::Log::info("No internet Connection detected");
    return;
  }
  startRoutine(consentCheck(), "consentCheck");
}

eng::Routine GDPRScript::consentCheck() {
  co_await eng::waitSeconds(1.0f);
  const int status = storedConsentStatus();
  consentDone = status == 1 || status == 3;
  co_await eng::waitSeconds(0.5f);
  eng::Log::info(std::string("Consent Status: ") + (consentDone ? "True" : "False"));
  if (consentDone) {
    world().loadScene(kSplashScene);
    eng::Log::info("consent already done...");
    co_return;
  }
  eng::Log::info("consent not done...");
  request_ = {};
  request_.tagForUnderAgeOfConsent = false;
  request_.debugGeography = eng::kits::DebugGeography::Eea;
  request_.testDeviceIds = testDeviceIds;
  co_await eng::waitSeconds(0.5f);
  // About 2 s of game time (1 + 0.5 + 0.5) have passed since the check in start(), so the
  // connection is tested again before the request.
  if (!eng::Platform::networkReachable()) {
    postConsent();
    co_return;
  }
  // The kit answers on a later frame; by then this scene may be gone.
  const eng::Handle<GDPRScript> self(this);
  kit().requestInfoUpdate(request_, [self](std::optional<eng::kits::ConsentError> error) {
    if (GDPRScript* s = self.get()) s->updateDone(std::move(error));
  });
}

void GDPRScript::updateDone(std::optional<eng::kits::ConsentError> error) {
  // Having no form to show ends the sequence just as an error does.
  if (error || !kit().isFormAvailable()) {
    postConsent();
    return;
  }
  invoke("LoadConsentForm", 1.0f);
}

void GDPRScript::LoadConsentForm() {
  eng::Log::info("load consent form invoked");
  // The form may arrive after this object is gone; the handle then gives null and the callback
  // does nothing.
  const eng::Handle<GDPRScript> self(this);
  try {
    kit().loadForm([self](std::shared_ptr<eng::kits::ConsentForm> form, std::optional<eng::kits::ConsentError> error) {
      if (GDPRScript* s = self.get()) s->formLoaded(std::move(form), std::move(error));
    });
  } catch (const std::exception& e) {
    eng::Log::info(std::string("Consent Form Exception: ") + e.what());
    // Like every other failure of the kit: the splash follows, never a stop here.
    postConsent();
  }
}

void GDPRScript::formLoaded(std::shared_ptr<eng::kits::ConsentForm> form,
                            std::optional<eng::kits::ConsentError> error) {
  if (error || !form) {
    postConsent();
    return;
  }
  // The member keeps the form alive after this callback returns, while it is on screen.
  _consentForm = std::move(form);
  // This test ends the loop: after a dismissal the form is loaded again, but it is shown only if
  // the status is still required.
  if (kit().status() != eng::kits::ConsentStatus::Required) {
    postConsent();
    return;
  }
  eng::Log::info("consent status: required, ads initialized of gdpr: " +
                 std::to_string(eng::Prefs::getInt(PrefKeys::AdsInitialised, 0)));
  const eng::Handle<GDPRScript> self(this);
  _consentForm->show([self](std::optional<eng::kits::ConsentError> dismissError) {
    if (GDPRScript* s = self.get()) s->formDismissed(std::move(dismissError));
  });
}

void GDPRScript::formDismissed(std::optional<eng::kits::ConsentError> error) {
  if (error) {
    postConsent();
    return;
  }
  // Shown again while consent stays required; otherwise the reload goes on.
  LoadConsentForm();
}

void GDPRScript::postConsent() { invoke("postConsentTobeInvoked", 3.0f); }

void GDPRScript::postConsentTobeInvoked() { world().loadScene(kSplashScene); }
