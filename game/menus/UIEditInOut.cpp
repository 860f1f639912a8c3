/*
 * Puts a panel at one of two anchored positions at once, without a tween, and fires an event
 * before the move; the whole-panel class runs that for itself first and then for its elements.
 */
#include "game/menus/UIEditInOut.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

UIEditInOut::UIEditInOut() {
  // The lambdas call virtual methods, so these names reach the whole-panel overrides too.
  method("bringIn", [this] { bringIn(); });
  method("hideOut", [this] { hideOut(); });
  method("getXAndY", [this] { getXAndY(); });
}

void UIEditInOut::place(eng::Vec2 p) {
  if (eng::RectTransform* r = gameObject().getComponent<eng::RectTransform>()) r->setAnchoredPosition(p);
}

void UIEditInOut::bringIn() {
  extraEventIn.invoke();
  place(bringInValue);
}

void UIEditInOut::hideOut() {
  extraEventOut.invoke();
  place(hideOutValue);
}

void UIEditInOut::getXAndY() {
  eng::RectTransform* r = gameObject().getComponent<eng::RectTransform>();
  if (!r) return;
  eng::Log::info(fmt::format("{}'s: anchored Position x: {} , y: {} , height: {}", gameObject().name,
                             r->anchoredPosition().x, r->anchoredPosition().y, r->rect().height));
}

void UIEditInOutForWholePanel::bringIn() {
  UIEditInOut::bringIn();
  // An element may itself be a whole panel and pass the call on, so the lists must not lead back
  // to this one.
  for (const auto& e : allElements)
    if (UIEditInOut* element = e.get()) element->bringIn();
  extraEventIn.invoke();
}

void UIEditInOutForWholePanel::hideOut() {
  UIEditInOut::hideOut();
  for (const auto& e : allElements)
    if (UIEditInOut* element = e.get()) element->hideOut();
  extraEventOut.invoke();
}
