#include "engine/kits/Kits.h"

#include <memory>

#include "engine/kits/KitTasks.h"

namespace eng::kits {

Fakes& fakes() {
  static Fakes f;
  return f;
}

namespace {

// A fake made anew where it stands, so references taken earlier stay good.
template <typename Fake>
void renew(Fake& fake) {
  std::destroy_at(&fake);
  std::construct_at(&fake);
}

}  // namespace

void resetFakes() {
  KitTasks::clear();
  Fakes& f = fakes();
  renew(f.ads);
  renew(f.consent);
  renew(f.analytics);
  renew(f.remoteConfig);
  renew(f.attribution);
  renew(f.web);
}

Advertising& advertising() { return fakes().ads; }
Consent& consent() { return fakes().consent; }
Analytics& analytics() { return fakes().analytics; }
RemoteConfig& remoteConfig() { return fakes().remoteConfig; }
Attribution& attribution() { return fakes().attribution; }
Web& web() { return fakes().web; }

}  // namespace eng::kits
