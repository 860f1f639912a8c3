#pragma once
// The consent scene's one component: before anything else starts it asks the
// consent kit whether consent for personalised advertising is needed, shows
// the kit's form while consent is required (again after each dismissal), and
// then opens the splash scene. Without a network connection, or when consent
// was given before, it goes on at once; every failure of the kit goes on to
// the splash 3 s later. Waits are in game time.
//
// Named methods (delayed calls): "LoadConsentForm", "postConsentTobeInvoked".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/kits/Consent.h"

class GDPRScript : public eng::Behaviour {
 public:
  /// The stored consent status was 1 (not required) or 3 (obtained) at start.
  bool consentDone = false;
  /// The form last loaded.
  std::shared_ptr<eng::kits::ConsentForm> _consentForm;
  /// Set in the scene; the sequence does not use it.
  eng::Handle<eng::GameObject> splashController;
  /// Devices that get the kit's debug behaviour (a setting of the build).
  std::vector<std::string> testDeviceIds;
  /// The consent kit asked; the platform's own when null (tests hand in
  /// one of their own).
  eng::kits::Consent* consentKit = nullptr;

  GDPRScript();
  void start() override;

  void LoadConsentForm();
  /// Goes on to the splash scene 3 s from now.
  void postConsent();
  void postConsentTobeInvoked();

 private:
  eng::Routine consentCheck();
  void updateDone(std::optional<eng::kits::ConsentError> error);
  void formLoaded(std::shared_ptr<eng::kits::ConsentForm> form, std::optional<eng::kits::ConsentError> error);
  void formDismissed(std::optional<eng::kits::ConsentError> error);
  eng::kits::Consent& kit();

  eng::kits::ConsentRequest request_;
};
