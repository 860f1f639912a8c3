#include "engine/kits/Kits.h"

namespace eng::kits {

Fakes& fakes() {
  static Fakes f;
  return f;
}

Advertising& advertising() { return fakes().ads; }
Consent& consent() { return fakes().consent; }
Analytics& analytics() { return fakes().analytics; }
RemoteConfig& remoteConfig() { return fakes().remoteConfig; }
Attribution& attribution() { return fakes().attribution; }
Web& web() { return fakes().web; }

}  // namespace eng::kits
