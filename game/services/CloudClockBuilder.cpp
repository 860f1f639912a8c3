/*
 * Asks web time services for the time and turns the first readable answer into a date that runs on
 * with the world's unscaled time. InitializeCloudClock moves currentState from Loading to Done or
 * Failed, and setDate stores the date beside the real time of that moment so that now can add what
 * has passed since. All of this state is static and shared, so a caller checks currentState before
 * it starts a sequence.
 */
#include "game/services/CloudClockBuilder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/Kits.h"

namespace Harrowby {
namespace {

double realTime() { return eng::World::exists() ? eng::World::current().time().unscaledTime : 0.0; }

// A missing key and a value that is not a string both give an empty string, so an odd answer
// raises no exception.
std::string stringField(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A sequence stopped before its end (its calendar left the scene) leaves
// the network time to be fetched by the next calendar.
struct LoadingGuard {
  // Runs when the routine's frame is destroyed, whether it finished or was stopped; Done and
  // Failed are left alone.
  ~LoadingGuard() {
    if (CloudClockBuilder::currentState == CloudClockBuilder::Loading)
      CloudClockBuilder::currentState = CloudClockBuilder::NotStarted;
  }
};

}  // namespace

std::optional<CloudClockResult> CloudClockResult::fromJson(std::string_view body, std::string& error) {
  // With exceptions turned off by the last argument, malformed text comes back as a discarded
  // value, which the next test catches.
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the answer is not a JSON object";
    return std::nullopt;
  }
  CloudClockResult r;
  r.datetime = stringField(j, "datetime");
  r.currentDateTime = stringField(j, "currentDateTime");
  r.utcOffset = stringField(j, "utcOffset");
  r.dayOfTheWeek = stringField(j, "dayOfTheWeek");
  r.timeZoneName = stringField(j, "timeZoneName");
  if (const auto it = j.find("currentFileTime"); it != j.end() && it->is_number()) r.currentFileTime = it->get<double>();
  r.ordinalDate = stringField(j, "ordinalDate");
  r.serviceResponse = stringField(j, "serviceResponse");
  return r;
}

eng::Routine CloudClockBuilder::InitializeCloudClock(std::vector<CloudClock> list, int maxRetries) {
  currentState = Loading;
  const LoadingGuard guard;
  for (size_t index = 0; index < list.size() && currentState != Done; ++index) {
    const CloudClock clock = list[index];
    serverClockIndex = static_cast<int>(index);
    // Replaces the Failed of the previous service. No co_await lies between that Failed and this
    // line, so a calendar waiting for Loading to end does not take one failed service for the
    // final result.
    currentState = Loading;
    int attempts = 0;
    std::string result;
    // maxRetries is the total number of requests per service: 3 means three requests, not one and
    // three more. Each retry follows the failed request without a pause.
    while (attempts < maxRetries) {
      std::shared_ptr<const eng::kits::WebRequest> request = eng::kits::web().get(clock.url);
      while (!request->done) co_await eng::nextFrame();
      if (request->error.empty()) {
        result = request->body;
        break;
      }
      ++attempts;
      connectionRetries = attempts;
      eng::Log::warning(fmt::format("Error Loading Cloud Clock {}. Retrying connection {}", clock.url, attempts));
      errorMessage = request->error;
    }
    // Also reached when a request succeeded with an empty body, which is not retried.
    if (result.empty()) {
      eng::Log::error(fmt::format("Error Loading Cloud Clock: {} Error:{}", clock.url, errorMessage));
      currentState = Failed;
      continue;
    }

    std::string why;
    const std::optional<CloudClockResult> answer = CloudClockResult::fromJson(result, why);
    std::optional<eng::Calendar::Instant> date;
    if (answer) {
      // Services name their time differently; currentDateTime wins when both fields are filled.
      const std::string& text = answer->currentDateTime.empty() ? answer->datetime : answer->currentDateTime;
      const eng::Calendar::Parsed parsed = eng::Calendar::parseExact(text, clock.timeFormat);
      if (parsed)
        date = *parsed.utc;
      else
        why = parsed.error;
    }
    // An answer that cannot be read is not asked for again: the loop goes on to the next service.
    if (!date) {
      errorMessage = why;
      eng::Log::error(fmt::format("Error Loading Cloud Clock: {} Error:{}", clock.url, errorMessage));
      currentState = Failed;
      continue;
    }
    // The service's time is taken with the device clock's seconds added.
    *date += std::chrono::seconds(eng::Calendar::localNow().second);
    setDate(*date);
    const eng::Calendar::DateParts p = eng::Calendar::parts(*date, eng::Calendar::localOffset());
    eng::Log::info(fmt::format("Time Cloud Clock: {:04}/{:02}/{:02} {:02}:{:02}:{:02}", p.year, p.month, p.day, p.hour,
                               p.minute, p.second));
    currentState = Done;
  }
  if (currentState == Loading) {  // an empty list
    errorMessage = "no network time service is configured";
    currentState = Failed;
  }
}

eng::Calendar::Instant CloudClockBuilder::now() {
  // A date set at real time 120 and read at 150 has moved on by 30 seconds. The lower bound of
  // zero keeps the date from running backwards if the real time is below setAt_, as when no world
  // exists.
  const auto elapsed = std::chrono::duration_cast<eng::Calendar::Duration>(
      std::chrono::duration<double>(std::max(0.0, realTime() - setAt_)));
  return cloudClockDate + elapsed;
}

void CloudClockBuilder::setDate(eng::Calendar::Instant date) {
  // Both values must change together: a newer date with the old setAt_ would count the time
  // between them twice.
  cloudClockDate = date;
  setAt_ = realTime();
}

void CloudClockBuilder::reset() {
  errorMessage.clear();
  cloudClockDate = {};
  currentState = NotStarted;
  connectionRetries = 0;
  serverClockIndex = 0;
  setAt_ = 0;
}

}  // namespace Harrowby
