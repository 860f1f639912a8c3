/*
 * Reads the platform's available bytes into a static and converts them to MB, with 0 standing for
 * a failed query.
 */
#include "game/core/CheckMemory.h"

#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace {
constexpr double kBytesPerMb = 1048576.0;
}

float CheckMemory::GetFreeRam() {
  try {
    availableRam = eng::Platform::availableMemoryBytes();
    return static_cast<float>(static_cast<double>(availableRam) / kBytesPerMb);
  } catch (const std::exception& e) {
    eng::Log::info(std::string("Exception: ") + e.what());
    return 0.0f;
  }
}

bool CheckMemory::CheckForRam(float value) {
  const float freeMb = GetFreeRam();
  // Zero passes every request: 300 against 0 is true, 300 against 200 is false.
  return value <= freeMb || freeMb <= 0.0f;
}

void CheckMemory::start() { eng::Log::info(fmt::format("Available RAM: {:.2f} MB", GetFreeRam())); }
