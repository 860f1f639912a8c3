/*
 * Walks the fake consent kit through its sequence: request an update, load a form, show it and
 * read the resulting status. The status lives in the preference store as a number, so tests read
 * and seed it there as well as through the kit. Two helpers run the asynchronous steps, stepping
 * one frame for each answer and returning what arrived.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/kits/Kits.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

using kits::Consent;
using kits::ConsentError;
using kits::ConsentStatus;

bool consentTraced(std::string_view text) {
  for (const TraceLine& l : Trace::lines())
    if (l.kind == "consent" && l.text == text) return true;
  return false;
}

struct Answer {
  bool arrived = false;
  std::optional<ConsentError> error;
};

// The completion writes to a local by reference, so the frame must run before this returns. A
// caller finds arrived still false if no answer came within that frame.
Answer update(SimHarness& h) {
  Answer a;
  kits::consent().requestInfoUpdate({false, kits::DebugGeography::Eea, {"3F9A1C07B24E8D6650C1AB93E7F20D48"}},
                                    [&](std::optional<ConsentError> e) {
                                      a.arrived = true;
                                      a.error = e;
                                    });
  EXPECT_FALSE(a.arrived) << "never inside the call";
  h.frames(1);
  return a;
}

TEST(FakeConsent, an_update_stores_the_status_in_the_preference_store) {
  SimHarness h;
  kits::fakes().consent.setUpdateStatus(ConsentStatus::Required);
  EXPECT_FALSE(Prefs::hasKey(Consent::kStatusKey));
  const Answer a = update(h);
  ASSERT_TRUE(a.arrived);
  EXPECT_FALSE(a.error);
  // Required is stored as 2. The key was absent before the update, so the number comes from it.
  EXPECT_EQ(Prefs::getInt(Consent::kStatusKey), 2);
  EXPECT_EQ(kits::consent().status(), ConsentStatus::Required);
  EXPECT_EQ(kits::fakes().consent.lastRequest().debugGeography, kits::DebugGeography::Eea);
  EXPECT_TRUE(consentTraced("fake required"));
  EXPECT_TRUE(consentTraced("requestInfoUpdate"));
  EXPECT_TRUE(consentTraced("info-updated required"));
}

TEST(FakeConsent, an_update_error_is_reported_and_stores_nothing) {
  SimHarness h;
  // Seeding 3 makes a stray write visible: if the failed update stored anything else, the later
  // read would no longer give 3.
  Prefs::setInt(Consent::kStatusKey, 3);
  kits::fakes().consent.setUpdateError();
  const Answer a = update(h);
  ASSERT_TRUE(a.arrived);
  ASSERT_TRUE(a.error);
  EXPECT_FALSE(a.error->message.empty());
  EXPECT_EQ(Prefs::getInt(Consent::kStatusKey), 3);
  EXPECT_FALSE(kits::consent().isFormAvailable());
  EXPECT_TRUE(consentTraced("info-update-error " + std::to_string(a.error->code) + " " + a.error->message));
}

// Nothing is cached between calls: a write to the store changes the next status read. Stored
// numbers run from 0 to 3, so 9 reads as Unknown.
TEST(FakeConsent, the_status_is_read_from_the_store_and_a_stray_value_reads_unknown) {
  SimHarness h;
  EXPECT_EQ(kits::consent().status(), ConsentStatus::Unknown);
  Prefs::setInt(Consent::kStatusKey, 3);
  EXPECT_EQ(kits::consent().status(), ConsentStatus::Obtained);
  Prefs::setInt(Consent::kStatusKey, 9);
  EXPECT_EQ(kits::consent().status(), ConsentStatus::Unknown);
}

struct FormRun {
  std::shared_ptr<kits::ConsentForm> form;
  std::optional<ConsentError> loadError;
  bool dismissed = false;
  std::optional<ConsentError> dismissError;
};

// Takes one frame to load and, if a form came, one more to show and dismiss it. When loading fails
// it returns early with loadError set and dismissed false, so callers check form before reading
// the dismissal fields.
FormRun loadAndShow(SimHarness& h) {
  FormRun run;
  kits::consent().loadForm([&](std::shared_ptr<kits::ConsentForm> f, std::optional<ConsentError> e) {
    run.form = std::move(f);
    run.loadError = e;
  });
  h.frames(1);
  if (!run.form) return run;
  run.form->show([&](std::optional<ConsentError> e) {
    run.dismissed = true;
    run.dismissError = e;
  });
  EXPECT_FALSE(run.dismissed);
  h.frames(1);
  return run;
}

TEST(FakeConsent, a_dismissed_form_stores_the_players_choice) {
  for (ConsentStatus choice : {ConsentStatus::Obtained, ConsentStatus::Required}) {
    // Built inside the loop, so the second choice starts with a store, counters and settings that
    // the first has not touched.
    SimHarness h;
    kits::FakeConsent& fake = kits::fakes().consent;
    fake.setUpdateStatus(ConsentStatus::Required);
    fake.setFormChoice(choice);
    // A form can be loaded only after an update, so this must come before loadAndShow.
    update(h);
    EXPECT_TRUE(kits::consent().isFormAvailable());
    const FormRun run = loadAndShow(h);
    ASSERT_TRUE(run.form);
    EXPECT_TRUE(run.dismissed);
    EXPECT_FALSE(run.dismissError);
    EXPECT_EQ(kits::consent().status(), choice);
    EXPECT_EQ(kits::fakes().consent.formsShown(), 1) << "each harness starts a fresh program";
  }
}

// Three failures in order: no update has run, loading is set to fail, and showing is set to fail.
// Loading is switched back on before the third, or no form would exist to report the show error.
TEST(FakeConsent, loading_before_an_update_or_when_set_to_fail_reports_an_error) {
  SimHarness h;
  kits::FakeConsent& fake = kits::fakes().consent;
  EXPECT_TRUE(loadAndShow(h).loadError) << "no update yet";
  update(h);
  fake.setFormLoadFails(true);
  EXPECT_TRUE(loadAndShow(h).loadError);
  fake.setFormLoadFails(false);
  fake.setFormShowFails(true);
  const FormRun run = loadAndShow(h);
  ASSERT_TRUE(run.form);
  EXPECT_TRUE(run.dismissError);
}

// Names and the numbers 0 to 3 are accepted. Anything else gives no value, which differs from "0",
// a valid Unknown.
TEST(ConsentStatus, parses_names_and_stored_numbers) {
  EXPECT_EQ(kits::parseConsentStatus("required"), ConsentStatus::Required);
  EXPECT_EQ(kits::parseConsentStatus("not-required"), ConsentStatus::NotRequired);
  EXPECT_EQ(kits::parseConsentStatus("3"), ConsentStatus::Obtained);
  EXPECT_EQ(kits::parseConsentStatus("0"), ConsentStatus::Unknown);
  EXPECT_FALSE(kits::parseConsentStatus("4"));
  EXPECT_FALSE(kits::parseConsentStatus("error"));
}

}  // namespace
}  // namespace eng::test
