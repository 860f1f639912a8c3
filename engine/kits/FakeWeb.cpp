/*
 * Answers GETs in process: get() picks the answer during the call and posts its delivery to the
 * main thread, so the caller at first holds a request that is not done. What the setters stored
 * decides the answer: the address's own entry comes before the global error, and that before the
 * time body. A setter called after get() does not change an answer already picked.
 */
#include "engine/kits/FakeWeb.h"

#include <nlohmann/json.hpp>

#include "engine/core/Calendar.h"
#include "engine/core/MainThread.h"
#include "engine/core/Platform.h"

namespace eng::kits {

std::string FakeWeb::timeBody(const std::string& dateTime) {
  // The offset is the time's own suffix ("+01:00"), when it has one.
  const bool hasOffset = dateTime.size() >= 6 && (dateTime[dateTime.size() - 6] == '+' || dateTime[dateTime.size() - 6] == '-') &&
                         dateTime[dateTime.size() - 3] == ':';
  const nlohmann::json body = {
      {"datetime", dateTime},       {"currentDateTime", dateTime},
      {"utcOffset", hasOffset ? dateTime.substr(dateTime.size() - 6) : "+00:00"},
      {"dayOfTheWeek", ""},         {"timeZoneName", ""},
      {"currentFileTime", 0},       {"ordinalDate", ""},
      {"serviceResponse", ""},
  };
  return body.dump();
}

std::shared_ptr<const WebRequest> FakeWeb::get(std::string_view url, std::function<void(const WebRequest&)> done) {
  auto request = std::make_shared<WebRequest>();
  request->url = std::string(url);
  requests_.push_back(request->url);

  Answer answer;
  // A missing network wins even over a body set for the address.
  if (!Platform::networkReachable()) {
    answer.error = "Cannot connect to destination host";
  } else if (auto it = byUrl_.find(url); it != byUrl_.end()) {
    answer = it->second;
  } else if (error_) {
    answer.error = *error_;
  } else {
    answer.body = timeBody(time());
  }
  // The closure shares the request, so it is filled in even if the caller has let its pointer go.
  MainThread::post([request, answer = std::move(answer), done = std::move(done)] {
    request->error = answer.error;
    request->body = answer.body;
    request->done = true;
    if (done) done(*request);
  });
  return request;
}

std::string FakeWeb::time() const {
  if (time_) return *time_;
  // The service's form has six fraction digits: "2025-03-14T09:30:00.000000-05:00".
  std::string now = Calendar::roundTripLocal(Calendar::utcNow(), std::chrono::hours(-5));
  // Character 26 is the seventh fraction digit: the point stands at 19 and the digits follow from
  // 20.
  now.erase(26, 1);
  return now;
}

void FakeWeb::setTime(std::string dateTime) {
  time_ = std::move(dateTime);
  error_.reset();
}

void FakeWeb::setBody(std::string url, std::string body) { byUrl_[std::move(url)] = {std::move(body), {}}; }

void FakeWeb::setUrlError(std::string url, std::string message) { byUrl_[std::move(url)] = {{}, std::move(message)}; }

}  // namespace eng::kits
