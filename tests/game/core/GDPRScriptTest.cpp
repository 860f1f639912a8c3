// The consent scene against the in-process consent kit: the timings of its
// ways to the splash scene, and a kit that throws while a form load starts.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/MainThread.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/kits/Kits.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GDPRScript.h"
#include "tests/support/SimHarness.h"

namespace {

using eng::kits::ConsentStatus;

// A kit whose form load fails before it starts (a platform exception).
class ThrowingConsent final : public eng::kits::Consent {
 public:
  ConsentStatus status() const override { return ConsentStatus::Required; }
  void requestInfoUpdate(const eng::kits::ConsentRequest&,
                         std::function<void(std::optional<eng::kits::ConsentError>)> done) override {
    eng::MainThread::post([done] { done(std::nullopt); });
  }
  bool isFormAvailable() const override { return true; }
  void loadForm(FormLoaded) override { throw std::runtime_error("form service unavailable"); }
  void reset() override {}
};

struct ConsentScene {
  eng::test::SimHarness h;
  eng::kits::Consent* kit = nullptr;
  double startedAt = 0;
  double splashAt = -1;

  ConsentScene() {
    eng::World& w = h.world();
    w.buildList().add("Consent", [this](eng::World& world) {
      GDPRScript& gdpr = world.create("GDPR").addComponent<GDPRScript>();
      gdpr.testDeviceIds = {"3F9A1C07B24E8D6650C1AB93E7F20D48"};
      gdpr.consentKit = kit;
    });
    w.buildList().add("Splash", [](eng::World&) {});
    w.onSceneLoaded(nullptr, [this](const eng::Scene& s) {
      if (s.buildIndex == 1 && splashAt < 0) splashAt = h.world().time().time;
    });
  }
  void run(double seconds) {
    h.world().loadScene(0);
    h.frames(1);
    startedAt = h.world().time().time;  // the scene's first frame is next
    h.seconds(seconds);
  }
  double splashAfter() const { return splashAt < 0 ? -1 : splashAt - startedAt; }
};

constexpr double kFrame = 1.0 / 60.0;

TEST(GDPRScript, stored_consent_goes_to_the_splash_after_1_5_s_without_asking_the_kit) {
  ConsentScene c;
  eng::Prefs::setInt(eng::kits::Consent::kStatusKey, 3);
  c.run(3);
  EXPECT_NEAR(c.splashAfter(), 1.5, 2 * kFrame);
  EXPECT_EQ(eng::kits::fakes().consent.updateRequests(), 0);
  EXPECT_TRUE(c.h.logged("Consent Status: True"));
  EXPECT_TRUE(c.h.logged("consent already done..."));
}

TEST(GDPRScript, offline_goes_to_the_splash_at_once) {
  ConsentScene c;
  eng::Platform::setNetworkReachable(false);
  c.run(1);
  EXPECT_NEAR(c.splashAfter(), 0.0, 2 * kFrame);
  EXPECT_TRUE(c.h.logged("No internet Connection detected"));
  eng::Platform::setNetworkReachable(true);
}

TEST(GDPRScript, a_form_offered_without_consent_required_is_loaded_but_not_shown) {
  ConsentScene c;
  eng::kits::fakes().consent.setUpdateStatus(ConsentStatus::NotRequired);
  c.run(8);
  EXPECT_TRUE(c.h.logged("consent not done..."));
  EXPECT_TRUE(c.h.logged("load consent form invoked"));
  EXPECT_EQ(eng::kits::fakes().consent.formsShown(), 0);
  // 2 s of checks, the kit's answer a frame later, 1 s to the load, its
  // answer a frame later, then 3 s.
  EXPECT_NEAR(c.splashAfter(), 6.0, 4 * kFrame);
  const eng::kits::ConsentRequest& asked = eng::kits::fakes().consent.lastRequest();
  EXPECT_EQ(asked.debugGeography, eng::kits::DebugGeography::Eea);
  EXPECT_FALSE(asked.tagForUnderAgeOfConsent);
  ASSERT_EQ(asked.testDeviceIds.size(), 1u);
}

TEST(GDPRScript, required_consent_shows_the_form_again_after_each_dismissal) {
  ConsentScene c;
  eng::kits::FakeConsent& fake = eng::kits::fakes().consent;
  fake.setUpdateStatus(ConsentStatus::Required);
  fake.setFormChoice(ConsentStatus::Required);  // the player keeps closing it
  c.run(10);
  EXPECT_GE(fake.formsShown(), 3);
  EXPECT_LT(c.splashAfter(), 0);
  EXPECT_TRUE(c.h.logged("consent status: required, ads initialized of gdpr: 0"));

  fake.setFormChoice(ConsentStatus::Obtained);
  const int shown = fake.formsShown();
  c.h.seconds(5);
  EXPECT_EQ(fake.formsShown(), shown + 1) << "the last dismissal gives consent; the reload goes on";
  EXPECT_GT(c.splashAfter(), 0);
}

TEST(GDPRScript, an_exception_while_the_form_load_starts_goes_on_to_the_splash_3_s_later) {
  ThrowingConsent throwing;
  ConsentScene c;
  c.kit = &throwing;
  c.run(10);
  EXPECT_TRUE(c.h.logged("Consent Form Exception: form service unavailable"));
  // 2 s of checks, the update's answer a frame later, 1 s to the load, then 3 s.
  EXPECT_NEAR(c.splashAfter(), 6.0, 3 * kFrame);
}

}  // namespace
