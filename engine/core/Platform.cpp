#include "engine/core/Platform.h"

namespace eng {
namespace {
bool gNetwork = true;
}

bool Platform::networkReachable() { return gNetwork; }
void Platform::setNetworkReachable(bool on) { gNetwork = on; }

}  // namespace eng
