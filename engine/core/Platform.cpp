/*
 * Stands in for a device: queries read settable facts from one process-wide Device, and actions
 * such as opening an address are only appended to its call list. Nothing here leaves the process.
 * The network flag lives outside Device because it alone may be read from other threads; reset
 * must therefore restore both.
 */
#include "engine/core/Platform.h"

#include <atomic>
#include <cassert>

namespace eng {
namespace {

// Atomic so that threads other than the main one can read it while it is being set.
std::atomic<bool> gNetwork = true;

// A plausible mid-range phone: 4 GB, a third of it free.
struct Device {
  int systemMemoryMb = 4096;
  int64_t availableMemoryBytes = int64_t{1365} * 1024 * 1024;
  int availableMemoryQueries = 0;
  bool availableMemoryFails = false;
  std::string model = "Quillmarsh Headless Phone";
  std::string os = "Android OS 13 / API-33";
  std::string gpu = "Headless GPU";
  std::string appVersion = "1.0";
  std::vector<PlatformCall> calls;
};

// Built on the first call, so static initialisers elsewhere can use it whatever order they run in.
Device& device() {
  static Device d;
  return d;
}

}  // namespace

bool Platform::networkReachable() { return gNetwork; }
void Platform::setNetworkReachable(bool on) { gNetwork = on; }

int Platform::systemMemoryMb() { return device().systemMemoryMb; }
void Platform::setSystemMemoryMb(int mb) {
  assert(mb >= 0);
  device().systemMemoryMb = mb;
}

int64_t Platform::availableMemoryBytes() {
  // Counted before the failure test, so a query that throws is counted too.
  ++device().availableMemoryQueries;
  if (device().availableMemoryFails) throw PlatformError("memory information unavailable");
  return device().availableMemoryBytes;
}
void Platform::setAvailableMemoryBytes(int64_t bytes) { device().availableMemoryBytes = bytes; }
void Platform::setAvailableMemoryQueryFails(bool fails) { device().availableMemoryFails = fails; }
int Platform::availableMemoryQueries() { return device().availableMemoryQueries; }

std::string Platform::deviceModel() { return device().model; }
void Platform::setDeviceModel(std::string model) { device().model = std::move(model); }
std::string Platform::operatingSystem() { return device().os; }
void Platform::setOperatingSystem(std::string os) { device().os = std::move(os); }
std::string Platform::graphicsDevice() { return device().gpu; }
void Platform::setGraphicsDevice(std::string name) { device().gpu = std::move(name); }
std::string Platform::appVersion() { return device().appVersion; }
void Platform::setAppVersion(std::string version) { device().appVersion = std::move(version); }

void Platform::openUrl(std::string_view url) {
  device().calls.push_back({PlatformCall::Kind::OpenUrl, std::string(url), 0});
}
void Platform::shareText(std::string_view text) {
  device().calls.push_back({PlatformCall::Kind::ShareText, std::string(text), 0});
}
void Platform::vibrate() { device().calls.push_back({PlatformCall::Kind::Vibrate, {}, 0}); }
void Platform::vibrate(int milliseconds) {
  // Zero is reserved: the overload without a length records 0 to mean the default vibration.
  assert(milliseconds > 0);
  device().calls.push_back({PlatformCall::Kind::Vibrate, {}, milliseconds});
}

// Returns the live list, not a copy: later actions extend it, and clearCalls or reset empties it
// under a caller still holding the reference.
const std::vector<PlatformCall>& Platform::calls() { return device().calls; }

std::vector<std::string> Platform::openedUrls() {
  std::vector<std::string> out;
  for (const PlatformCall& c : device().calls)
    if (c.kind == PlatformCall::Kind::OpenUrl) out.push_back(c.text);
  return out;
}

void Platform::clearCalls() { device().calls.clear(); }

void Platform::reset() {
  gNetwork = true;
  // Assigning a fresh Device restores the defaults declared in its fields, so a new field is reset
  // without a change here.
  device() = Device{};
}

}  // namespace eng
