/*
 * Works out where a tracked element belongs on the radar, the minimap and the screen. Elements and
 * kits add themselves to lists in RenderSystem when enabled, and instance() and elements() narrow
 * those lists to the active ones. refresh() measures one element against the player and the camera
 * and replaces its readout as a whole; disabling an element blanks its readout.
 */
#include "engine/render/HudNavigation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void HudNavElement::onEnable() { world().system<RenderSystem>().hudElements.add(this); }

void HudNavElement::onDisable() {
  world().system<RenderSystem>().hudElements.remove(this);
  readout_ = HudNavReadout{};
}

MinimapLayer* MinimapProfile::layer(std::string_view layerName) {
  for (MinimapLayer& l : customLayers)
    if (l.name == layerName) return &l;
  return nullptr;
}

HudNavigation* HudNavigation::instance() {
  for (HudNavigation* k : RenderSystem::get().hudKits.live())
    if (k->isActiveAndEnabled()) return k;
  return nullptr;
}

void HudNavigation::onEnable() { world().system<RenderSystem>().hudKits.add(this); }

void HudNavigation::onDisable() { world().system<RenderSystem>().hudKits.remove(this); }

void HudNavigation::setCanvasShown(bool shown) {
  if (GameObject* c = canvas.get()) c->setActive(shown);
}

bool HudNavigation::canvasShown() const {
  const GameObject* c = canvas.get();
  return c && c->activeInHierarchy();
}

std::vector<HudNavElement*> HudNavigation::elements() const {
  std::vector<HudNavElement*> out;
  for (HudNavElement* e : RenderSystem::get().hudElements.live())
    if (e->isActiveAndEnabled()) out.push_back(e);
  return out;
}

void HudNavigation::refresh(HudNavElement& e) const {
  // Starts out hidden, so whatever a switched-off option or an absent camera skips below is hidden
  // too, instead of keeping the value of the previous pass.
  HudNavReadout r;
  Camera* cam = playerCamera.get();
  const Transform* player = playerController.get();
  if (!player && cam) player = &cam->transform();
  if (!player) {
    e.readout_ = r;
    return;
  }
  const Vec3 at = e.transform().position();
  const Vec3 delta = at - player->position();
  r.distance = math::magnitude(delta);

  // Radar and minimap: flat, ahead of the player (or world +z) is up.
  Vec3 flat = delta;
  // Undoes only the player's yaw, so that looking up or down does not shift the plan.
  if (rotateWithPlayer) flat = glm::inverse(math::angleAxis(player->eulerAngles().y, kUp)) * delta;
  const Vec2 plan{flat.x, flat.z};
  if (radarEnabled && e.showOnRadar && radarRange > 0.0f) {
    // The position is written even beyond the rim: 75 m away on the plan with a range of 50 gives
    // length 1.5, and onRadar stays false.
    r.radarPosition = plan / radarRange;
    r.onRadar = glm::length(r.radarPosition) <= 1.0f;
  }
  if (minimapEnabled && e.showOnMinimap && minimapRange > 0.0f) {
    r.minimapPosition = plan / minimapRange;
    r.onMinimap = glm::length(r.minimapPosition) <= 1.0f;
  }

  const bool inRange = indicatorRange <= 0.0f || r.distance <= indicatorRange;
  if (indicatorsEnabled && e.showIndicator && cam && cam->isActiveAndEnabled() && inRange) {
    const Vec3 vp = cam->worldToViewportPoint(at);
    if (vp.z > 0.0f && vp.x >= 0.0f && vp.x <= 1.0f && vp.y >= 0.0f && vp.y <= 1.0f) {
      r.indicator = IndicatorState::OnScreen;
      const Vec3 s = cam->viewportToScreenPoint(vp);
      r.indicatorPosition = {s.x, s.y};
    } else if (e.offscreenIndicator) {
      // From the view's centre toward the target; a point behind the camera
      // projects mirrored, so its direction is turned round.
      const float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
      Vec2 d{(vp.x - 0.5f) * w, (vp.y - 0.5f) * h};
      if (vp.z < 0.0f) d = -d;
      // A target straight behind has no sideways direction, so the arrow is made to point down, at
      // 180 degrees.
      if (glm::length(d) < 1e-4f) d = {0.0f, -1.0f};
      const float hw = std::max(0.0f, w * 0.5f - indicatorMargin), hh = std::max(0.0f, h * 0.5f - indicatorMargin);
      // The smaller scale wins, so the arrow stops at the edge it meets first. At 1920x1080 with a
      // margin of 40, hw is 920 and hh is 500; d = (1840, 250) gives min(0.5, 2) = 0.5 and an
      // offset of (920, 125). The 1e30 stands in where dividing by a near-zero component would
      // blow up.
      const float k = std::min(std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f,
                               std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f);
      const Vec3 centre = cam->viewportToScreenPoint({0.5f, 0.5f, 0.0f});
      r.indicator = IndicatorState::OffScreen;
      r.indicatorPosition = Vec2(centre.x, centre.y) + d * k;
      r.indicatorAngle = std::atan2(d.x, d.y) * math::kRad2Deg;
    }
  }
  e.readout_ = r;
}

}  // namespace eng
