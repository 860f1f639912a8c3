#pragma once
// The immediate-mode HUD: behaviours draw labels, boxes, textures and buttons
// anew every frame from a drawing step they register, and the frame's
// elements are kept for tests and the scenario runner to read.
//
// The pass runs after every late update (the systems' late phase, last), so
// it sees the frame's final state. A scripted click on a button is queued and
// reported by that button's call in the next pass: `button(rect, text)`
// returns true once for each click on that text.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class ImGuiHud final : public System {
 public:
  enum class Kind { Label, Box, Button, Texture };
  struct Element {
    Kind kind;
    UiRect rect;        ///< screen pixels, y from the top
    std::string text;   ///< the caption, or the texture's name
    int fontSize;
    Vec4 color;
    std::string owner;  ///< name of the drawing behaviour's object
  };
  using DrawStep = std::function<void(ImGuiHud&)>;

  explicit ImGuiHud(World&) {}

  /// Runs `draw` in every pass while `owner` is active and enabled; the step
  /// goes with its owner.
  void add(Behaviour& owner, DrawStep draw);

  // Drawing, for use inside a drawing step. The style below applies to the
  // elements drawn after it is set, as a skin would.
  int fontSize = 12;
  Vec4 color{1, 1, 1, 1};
  void label(UiRect rect, std::string_view text);
  void box(UiRect rect, std::string_view text = {});
  void texture(UiRect rect, std::string_view name);
  /// Draws a button; true when a click on its text was queued for this pass.
  bool button(UiRect rect, std::string_view text);

  /// The elements of the last finished pass, in drawing order.
  const std::vector<Element>& elements() const { return frame_; }
  /// The first element of the last pass with that text (and kind), or null.
  const Element* find(std::string_view text) const;
  const Element* find(Kind kind, std::string_view text) const;
  /// Queues a click on the button with that text for the next pass; false
  /// when the last pass drew no such button (the click is queued anyway).
  bool click(std::string_view text);

  void lateUpdate() override;
  int order() const override { return 1000; }

 private:
  struct Step {
    Handle<Behaviour> owner;
    DrawStep draw;
  };
  void record(Kind kind, UiRect rect, std::string_view text);

  std::vector<Step> steps_;
  std::vector<Element> building_;
  std::vector<Element> frame_;
  std::vector<std::string> queuedClicks_;
  std::vector<std::string> passClicks_;
  const Behaviour* drawing_ = nullptr;
};

}  // namespace eng
