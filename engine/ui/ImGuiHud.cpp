/*
 * Runs the registered drawing steps once per late update and collects what they draw. Elements
 * gather in building_ and are swapped into frame_ at the end, so find() and elements() read the
 * last finished pass even while a new one is being drawn. Clicks wait in queuedClicks_ until a
 * pass takes them over.
 */
#include "engine/ui/ImGuiHud.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

void ImGuiHud::add(Behaviour& owner, DrawStep draw) { steps_.push_back({Handle<Behaviour>(&owner), std::move(draw)}); }

void ImGuiHud::record(Kind kind, UiRect rect, std::string_view text) {
  // Copies the current style into the element, so later style changes leave it alone.
  building_.push_back({kind, rect, std::string(text), fontSize, color,
                       drawing_ ? drawing_->gameObject().name : std::string()});
}

void ImGuiHud::label(UiRect rect, std::string_view text) { record(Kind::Label, rect, text); }
void ImGuiHud::box(UiRect rect, std::string_view text) { record(Kind::Box, rect, text); }
void ImGuiHud::texture(UiRect rect, std::string_view name) { record(Kind::Texture, rect, name); }

bool ImGuiHud::button(UiRect rect, std::string_view text) {
  record(Kind::Button, rect, text);
  auto it = std::find(passClicks_.begin(), passClicks_.end(), text);
  if (it == passClicks_.end()) return false;
  // Uses up one click only: two queued clicks on a text answer two button calls with that text.
  passClicks_.erase(it);
  return true;
}

const ImGuiHud::Element* ImGuiHud::find(std::string_view text) const {
  for (const Element& e : frame_)
    if (e.text == text) return &e;
  return nullptr;
}

const ImGuiHud::Element* ImGuiHud::find(Kind kind, std::string_view text) const {
  for (const Element& e : frame_)
    if (e.kind == kind && e.text == text) return &e;
  return nullptr;
}

bool ImGuiHud::click(std::string_view text) {
  queuedClicks_.emplace_back(text);
  return find(Kind::Button, text) != nullptr;
}

void ImGuiHud::lateUpdate() {
  // Clicks queued until now are answered in this pass; later ones in the next.
  passClicks_ = std::move(queuedClicks_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  queuedClicks_.clear();
  building_.clear();
  std::erase_if(steps_, [](const Step& s) { return !s.owner; });
  const size_t n = steps_.size();  // steps added while drawing start next pass
  for (size_t i = 0; i < n; ++i) {
    Behaviour* owner = steps_[i].owner.get();
    if (!owner || !owner->isActiveAndEnabled()) continue;
    drawing_ = owner;
    // Running a copy matters because a push_back into steps_ may reallocate and destroy the
    // function being run.
    const DrawStep draw = steps_[i].draw;  // the step may add steps
    draw(*this);
  }
  drawing_ = nullptr;
  passClicks_.clear();  // a click on a button not drawn this pass is lost
  // Pointers from find() must not be kept past a pass, as the old elements are destroyed here.
  frame_.swap(building_);
  building_.clear();
}

}  // namespace eng
