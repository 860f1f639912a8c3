#pragma once
// The in-process consent kit. A test or the scenario verb
// `consent STATUS|error` sets what the next information update answers:
// STATUS (unknown, not-required, required, obtained, or 0 to 3) is stored
// and the update succeeds; `error` makes the update fail (nothing stored).
// A form is available after a successful update unless set otherwise; when
// the player dismisses a shown form the stored status becomes formChoice
// (the player consents: obtained). Loads and shows can be made to fail.
//
// Trace lines (kind "consent"), for example:
//   fake required · requestInfoUpdate · info-updated required ·
//   info-update-error 2 ... · isFormAvailable true · loadForm · form-loaded ·
//   form-load-error ... · showForm · form-dismissed obtained · status required

#include <optional>

#include "engine/kits/Consent.h"

namespace eng::kits {

class FakeConsent final : public Consent {
 public:
  ConsentStatus status() const override;
  void requestInfoUpdate(const ConsentRequest& request,
                         std::function<void(std::optional<ConsentError>)> done) override;
  bool isFormAvailable() const override;
  void loadForm(FormLoaded done) override;
  void reset() override;

  // --- behaviour a test or scenario sets ----------------------------------
  /// The status the next updates store.
  void setUpdateStatus(ConsentStatus status);
  /// The next updates fail (until a status is set again).
  void setUpdateError();
  /// Whether a form is offered after an update (default: yes).
  void setFormAvailable(bool available) { formOffered_ = available; }
  /// The status a dismissed form leaves (default: obtained).
  void setFormChoice(ConsentStatus choice) { formChoice_ = choice; }
  void setFormLoadFails(bool fails) { loadFails_ = fails; }
  void setFormShowFails(bool fails) { showFails_ = fails; }

  // --- what happened ------------------------------------------------------
  int updateRequests() const { return updates_; }
  int formsShown() const { return shows_; }
  /// The parameters of the last update request.
  const ConsentRequest& lastRequest() const { return lastRequest_; }

 private:
  class FakeForm;

  ConsentStatus updateStatus_ = ConsentStatus::NotRequired;
  bool updateFails_ = false;
  bool formOffered_ = true;
  bool updated_ = false;
  ConsentStatus formChoice_ = ConsentStatus::Obtained;
  bool loadFails_ = false;
  bool showFails_ = false;
  int updates_ = 0;
  int shows_ = 0;
  ConsentRequest lastRequest_;
};

}  // namespace eng::kits
