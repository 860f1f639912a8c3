/*
 * Fills the shop's seven stat bars from one GunSpecs: show pairs each value with its GunSpecMaxima
 * entry and passes both to bar, which sets the fill and the text.
 */
#include "game/menus/shop/GunStats.h"

#include <fmt/format.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Image and text are tested separately, so either may be unset. A damage of 26.5 fills half the
// bar and reads "26.5/53".
void bar(const eng::Handle<eng::Image>& image, const eng::Handle<eng::Text>& text, float value, float maximum,
         const std::string& shown) {
  if (eng::Image* i = image.get()) i->setFillAmount(value / maximum);
  if (eng::Text* t = text.get()) t->text = shown + "/" + specNumber(maximum);
}

}  // namespace

std::string specNumber(float value) { return fmt::format("{}", value); }

void GunSpecBars::show(const GunSpecs& s) const {
  using M = GunSpecMaxima;
  bar(damageBar, damageText, s.damage, M::damage, specNumber(s.damage));
  bar(fireRateBar, fireRateText, s.fireRate, M::fireRate, specNumber(s.fireRate));
  bar(accuracyBar, accuracyText, s.accuracy, M::accuracy, specNumber(s.accuracy));
  bar(reloadTimeBar, reloadTimeText, s.reloadTime, M::reloadTime, specNumber(s.reloadTime));
  bar(rangeBar, rangeText, s.range, M::range, specNumber(s.range));
  bar(magSizeBar, magSizeText, static_cast<float>(s.magSize), static_cast<float>(M::magSize),
      std::to_string(s.magSize));
  bar(weightBar, weightText, s.weight, M::weight, specNumber(s.weight));
}
