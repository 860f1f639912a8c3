/*
 * Rates the device once on waking and derives the engine's quality level and, if enabled, the
 * frame rate target from that tier. The tier comes from total memory, unless a simulated one
 * replaces it or the weak-device check overrides it. It must be set first, as both later steps
 * read it.
 */
#include "game/core/deviceinfo.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "game/core/CheckMemory.h"

namespace {

struct MemoryBand {
  int upToMb;  // inclusive upper edge
  int tier;
};

// Tier by total memory; above the last band a device is tier 8 (no tier 7).
constexpr std::array<MemoryBand, 7> kBands{{
    {900, 0}, {1200, 1}, {2500, 2}, {3500, 3}, {4500, 4}, {5500, 5}, {6500, 6}}};
constexpr int kTopTier = 8;

// Engine quality level by tier 0..8; any other tier gets the top level.
constexpr std::array<int, 9> kQualityByTier{0, 0, 1, 1, 1, 1, 1, 2, 2};
constexpr int kTopQuality = 2;

constexpr int kLowTargetFps = 30;

}  // namespace

// Bands must stay in ascending order, since the first fit wins: 3000 MB passes over 2500 and fits
// 3500, giving tier 3.
int deviceinfo::tierForMemory(int totalMemoryMb) {
  for (const MemoryBand& band : kBands)
    if (totalMemoryMb <= band.upToMb) return band.tier;
  return kTopTier;
}

bool deviceinfo::IsBadDevice() const {
  if (eng::Platform::systemMemoryMb() < kWeakMemoryMb) return true;
  const std::string& model = eng::Platform::deviceModel();
  // An empty fragment would be found in every model name and mark every device as weak, so it is
  // skipped.
  for (const std::string& fragment : BadDevices)
    if (!fragment.empty() && model.find(fragment) != std::string::npos) return true;
  const float freeMb = CheckMemory::GetFreeRam();
  // A free-memory reading of zero or less does not count as weak.
  return freeMb > 0.0f && freeMb < kWeakFreeMemoryMb;
}

void deviceinfo::setdeviceLevel() {
  // A simulated tier is taken as it is, skipping the weak-device check.
  if (simulateAndTest) {
    deviceLevel = deviceLevelSimulation;
    return;
  }
  deviceLevel = tierForMemory(eng::Platform::systemMemoryMb());
  if (IsBadDevice()) deviceLevel = 1;
  eng::Log::info("deviceLevel: " + std::to_string(deviceLevel));
}

void deviceinfo::setQualityLevel() {
  // The range check keeps an out-of-range tier, such as a simulated one, from indexing past the
  // table.
  const bool known = deviceLevel >= 0 && deviceLevel < static_cast<int>(kQualityByTier.size());
  eng::QualitySettings::current().setQualityLevel(known ? kQualityByTier[static_cast<size_t>(deviceLevel)] : kTopQuality);
}

void deviceinfo::awake() {
  Instance = this;
  setdeviceLevel();
  setQualityLevel();
  if (!setTargetFps) return;
  // Tiers up to 3 are held to the low target; higher ones keep the configured targetFPS.
  if (deviceLevel <= 3) targetFPS = kLowTargetFps;
  eng::FrameRate::setTarget(targetFPS);
}
