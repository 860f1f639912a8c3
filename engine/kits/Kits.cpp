#include "engine/kits/Kits.h"

#include "engine/kits/KitTasks.h"

namespace eng::kits {

Fakes& fakes() {
  static Fakes f;
  return f;
}

void resetFakes() {
  KitTasks::clear();
  Fakes& f = fakes();
  f.ads = FakeAdvertising{};
  f.consent = FakeConsent{};
  f.analytics = FakeAnalytics{};
  f.remoteConfig = FakeRemoteConfig{};
  f.attribution = FakeAttribution{};
  f.web = FakeWeb{};
}

Advertising& advertising() { return fakes().ads; }
Consent& consent() { return fakes().consent; }
Analytics& analytics() { return fakes().analytics; }
RemoteConfig& remoteConfig() { return fakes().remoteConfig; }
Attribution& attribution() { return fakes().attribution; }
Web& web() { return fakes().web; }

}  // namespace eng::kits
