/*
 * Simulates the consent flow: an information update, then loading a form, then showing it. Each
 * request copies the configured outcome when called and queues its answer on the main thread, so
 * later setting changes affect only later requests. The status itself lives in the preference
 * store, while updated_ records in memory that an update succeeded and gates the form.
 */
#include "engine/kits/FakeConsent.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/prefs/Prefs.h"

namespace eng::kits {
namespace {

const ConsentError kUpdateError{2, "Consent information update failed: no answer from the consent service."};
const ConsentError kLoadError{3, "The consent form could not be loaded."};
const ConsentError kShowError{4, "The consent form could not be shown."};

void trace(std::string_view text) { Trace::emit("consent", text); }

std::string errorText(const ConsentError& e) { return fmt::format("{} {}", e.code, e.message); }

void store(ConsentStatus status) { Prefs::setInt(Consent::kStatusKey, static_cast<int>(status)); }

}  // namespace

class FakeConsent::FakeForm final : public ConsentForm {
 public:
  // The form keeps a plain reference, so the kit must outlive any show() call.
  explicit FakeForm(FakeConsent& kit) : kit_(kit) {}

  void show(std::function<void(std::optional<ConsentError>)> dismissed) override {
    trace("showForm");
    ++kit_.shows_;
    const bool fails = kit_.showFails_;
    const ConsentStatus choice = kit_.formChoice_;
    MainThread::post([fails, choice, dismissed = std::move(dismissed)] {
      if (fails) {
        trace("form-show-error " + errorText(kShowError));
        if (dismissed) dismissed(kShowError);
        return;
      }
      // Stored before the callback, so status() inside `dismissed` returns the new choice. The
      // failing path above leaves the stored status as it was.
      store(choice);
      trace(fmt::format("form-dismissed {}", toString(choice)));
      if (dismissed) dismissed(std::nullopt);
    });
  }

 private:
  FakeConsent& kit_;
};

ConsentStatus FakeConsent::status() const {
  // A missing key reads as 0, which is Unknown.
  const int stored = Prefs::getInt(kStatusKey, 0);
  // The store is outside input: a value the kit never writes reads as unknown.
  const ConsentStatus s = stored >= 0 && stored <= 3 ? static_cast<ConsentStatus>(stored) : ConsentStatus::Unknown;
  trace(fmt::format("status {}", toString(s)));
  return s;
}

void FakeConsent::requestInfoUpdate(const ConsentRequest& request,
                                    std::function<void(std::optional<ConsentError>)> done) {
  trace("requestInfoUpdate");
  ++updates_;
  lastRequest_ = request;
  const bool fails = updateFails_;
  const ConsentStatus status = updateStatus_;
  MainThread::post([this, fails, status, done = std::move(done)] {
    // A failed update changes neither the stored status nor updated_, so a form made available by
    // an earlier update stays available.
    if (fails) {
      trace("info-update-error " + errorText(kUpdateError));
      if (done) done(kUpdateError);
      return;
    }
    updated_ = true;
    store(status);
    trace(fmt::format("info-updated {}", toString(status)));
    if (done) done(std::nullopt);
  });
}

bool FakeConsent::isFormAvailable() const {
  const bool available = updated_ && formOffered_;
  trace(fmt::format("isFormAvailable {}", available));
  return available;
}

void FakeConsent::loadForm(FormLoaded done) {
  trace("loadForm");
  // Decided at the call, not in the task: a loadForm() made right after requestInfoUpdate(),
  // before its answer has arrived, fails on a fresh kit.
  const bool fails = loadFails_ || !updated_ || !formOffered_;
  MainThread::post([this, fails, done = std::move(done)] {
    if (fails) {
      trace("form-load-error " + errorText(kLoadError));
      if (done) done(nullptr, kLoadError);
      return;
    }
    trace("form-loaded");
    if (done) done(std::make_shared<FakeForm>(*this), std::nullopt);
  });
}

void FakeConsent::reset() {
  trace("reset");
  // Forms become unavailable again until another update succeeds.
  updated_ = false;
  Prefs::deleteKey(kStatusKey);
}

void FakeConsent::setUpdateStatus(ConsentStatus status) {
  trace(fmt::format("fake {}", toString(status)));
  updateStatus_ = status;
  // Setting a status also ends a failure set by setUpdateError(), which itself leaves
  // updateStatus_ untouched.
  updateFails_ = false;
}

void FakeConsent::setUpdateError() {
  trace("fake error");
  updateFails_ = true;
}

}  // namespace eng::kits
