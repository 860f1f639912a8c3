#pragma once
// The rate-us dialog: the player picks one to five stars; one to three earn
// a thank-you, four or five offer the button that opens the game's page in
// the store. The last star tapped is stored under "rating" (0-based; -1
// never rated). Its timed closes run in real time, so they also run while
// the game's time scale is 0.
//
// Named methods (scene bindings): "Ratebtn", "enableStarsAnimation",
// "Starsclick" (star index), "StarsclickForOnEnable" (star index),
// "RateNow", "RateNO", "ThankYouCoroutine", "rateCoroutine".

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class Button;
class Image;
}  // namespace eng

class Rate : public eng::Behaviour {
 public:
  /// Set when the dialog starts; the menu animations restart the stars with it.
  static inline eng::Handle<Rate> instance;

  /// Stars chosen: the tapped star's index + 1.
  int StarsCount = 4;
  eng::Handle<eng::Animator> startsAnimator;
  /// The whole dialog.
  eng::Handle<eng::GameObject> RatePanel;
  /// The star buttons' images, in order.
  std::vector<eng::Handle<eng::Image>> stars;
  std::string starimg;
  std::string Starimggray;
  eng::Handle<eng::GameObject> Thankpanel;
  eng::Handle<eng::GameObject> ratePanelContent;
  eng::Handle<eng::GameObject> rateButtonGameObject;
  eng::Handle<eng::GameObject> thanksButtonGameObject;
  /// The dismiss button; its click action closes the dialog.
  eng::Handle<eng::Button> noButton;
  /// The store's page address that an application id completes, and this
  /// application's id (settings of the build).
  std::string storePageUrl;
  std::string applicationId;

  Rate();
  void start() override;
  void onEnable() override;
  void onDestroy() override;

  void Ratebtn();
  void enableStarsAnimation();
  void Starsclick(int n);
  void StarsclickForOnEnable(int n);
  void RateNow();
  void RateNO();
  void ThankYouCoroutineCall();
  void rateCoroutineCall();
  static void saveRating(int rating);
  /// The stored rating; -1 when the player never rated.
  static int getSavedRating();

 private:
  eng::Routine ThankYouCoroutine();
  eng::Routine rateCoroutine();
  void openStorePage();
};
