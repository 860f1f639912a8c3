#pragma once
// The network time source of the daily-rewards calendar: world-time
// services asked through the web kit, in order, each up to a number of
// times, until one answers with a time it can read. One sequence serves
// every calendar of the run: a later calendar takes its result (or its
// failure) without asking again.
//
// A body that is not the service's JSON, or whose time does not fit the
// service's format, is a failed service like one that does not answer: the
// next service is tried.
//
// The time read keeps running with the real time of the run, also while no
// calendar is open, so a calendar opened later in the run reads the network
// time now, not the time of the fetch.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Calendar.h"
#include "engine/core/Routine.h"

namespace Harrowby {

/// One world-time service.
struct CloudClock {
  std::string name;
  std::string url;
  /// The pattern of its time (eng::Calendar::parseExact).
  std::string timeFormat = "yyyy-MM-dd'T'HH:mm:ss.ffffffzzz";
};

/// A world-time service's answer.
struct CloudClockResult {
  std::string datetime;
  std::string currentDateTime;
  std::string utcOffset;
  std::string dayOfTheWeek;
  std::string timeZoneName;
  double currentFileTime = 0;
  std::string ordinalDate;
  std::string serviceResponse;

  /// Reads a body; empty, with `error` set, when it is not such an answer.
  static std::optional<CloudClockResult> fromJson(std::string_view body, std::string& error);
};

class CloudClockBuilder {
 public:
  enum State { NotStarted = 0, Loading = 1, Done = 2, Failed = 3 };

  static inline std::string errorMessage;
  /// The network time when it was last read or moved on (see now()).
  static inline eng::Calendar::Instant cloudClockDate{};
  static inline int currentState = NotStarted;
  static inline int connectionRetries = 0;
  static inline int serverClockIndex = 0;

  /// The network time sequence; run it as a routine of the calendar that
  /// needs it and await it.
  static eng::Routine InitializeCloudClock(std::vector<CloudClock> list, int maxRetries);

  /// The network time now: `cloudClockDate` moved on by the real time of the
  /// run since it was set.
  static eng::Calendar::Instant now();
  /// Sets `cloudClockDate` as of now.
  static void setDate(eng::Calendar::Instant date);

  /// Back to a fresh run (tests).
  static void reset();

 private:
  static inline double setAt_ = 0;  ///< the world's real time when cloudClockDate was set
};

}  // namespace Harrowby
