#pragma once
// The device's free memory, as the platform's memory information reports it.

#include <cstdint>

#include "engine/core/Behaviour.h"

class CheckMemory : public eng::Behaviour {
 public:
  /// Available bytes at the last query.
  static inline int64_t availableRam = 0;

  /// Free memory in MB; 0 when the query fails (the failure is logged).
  static float GetFreeRam();
  /// True when `value` MB fit in the free memory, or the free memory is
  /// unknown.
  static bool CheckForRam(float value);

  /// Logs "Available RAM: " with the free memory in MB (two decimals).
  void start() override;
};
