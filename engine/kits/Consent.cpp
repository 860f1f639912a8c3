/*
 * Converts consent statuses to text and back; the parser compares its input with what toString
 * returns, so both directions share one set of spellings.
 */
#include "engine/kits/Consent.h"

namespace eng::kits {

std::string_view toString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::NotRequired: return "not-required";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::Obtained: return "obtained";
  }
  return "?";
}

std::optional<ConsentStatus> parseConsentStatus(std::string_view text) {
  // A single digit matches by value: "2" gives '2' - '0' = 2, Required, while "02" or "4" matches
  // nothing.
  for (ConsentStatus s : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required,
                          ConsentStatus::Obtained})
    if (text == toString(s) || (text.size() == 1 && text[0] - '0' == static_cast<int>(s))) return s;
  return std::nullopt;
}

}  // namespace eng::kits
