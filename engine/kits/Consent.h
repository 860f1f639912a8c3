#pragma once
// The user-consent kit: whether consent for personalised advertising is
// needed, an information update, and the consent form.
//
// The kit keeps the consent status in the preference store under
// kStatusKey (an int: 0 not yet determined, 1 not required, 2 required,
// 3 obtained), which the game may read directly. Answers arrive on the main
// thread, never inside the call. Every call and answer is a trace line of
// kind "consent".

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::kits {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
/// "unknown", "not-required", "required", "obtained".
std::string_view toString(ConsentStatus status);
/// The names above or the stored numbers 0 to 3; none for anything else.
std::optional<ConsentStatus> parseConsentStatus(std::string_view text);

struct ConsentError {
  int code = 0;
  std::string message;
};

enum class DebugGeography { Disabled, Eea, NotEea };

struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
  DebugGeography debugGeography = DebugGeography::Disabled;
  /// Devices that get the debug behaviour (hashed device ids).
  std::vector<std::string> testDeviceIds;
};

/// A loaded consent form.
class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  /// Shows the form; `dismissed` gets an error or none once the player
  /// has closed it (the stored status then holds the player's choice).
  virtual void show(std::function<void(std::optional<ConsentError>)> dismissed) = 0;
};

class Consent {
 public:
  static constexpr std::string_view kStatusKey = "ConsentKit_ConsentStatus";

  virtual ~Consent() = default;
  /// The status as the kit knows it (from the preference store).
  virtual ConsentStatus status() const = 0;
  /// Asks whether consent is needed; the status is stored before `done`.
  virtual void requestInfoUpdate(const ConsentRequest& request,
                                 std::function<void(std::optional<ConsentError>)> done) = 0;
  /// Whether a form can be loaded (known after an update).
  virtual bool isFormAvailable() const = 0;
  using FormLoaded = std::function<void(std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error)>;
  virtual void loadForm(FormLoaded done) = 0;
  /// Forgets the stored status.
  virtual void reset() = 0;
};

}  // namespace eng::kits
