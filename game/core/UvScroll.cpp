/*
 * Computes the offset from the clock instead of adding to it each frame, so frame rate cannot make
 * it drift; a missing renderer or material skips the frame.
 */
#include "game/core/UvScroll.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void UvScroll::start() { rend = getComponent<eng::Renderer>(); }

void UvScroll::update() {
  eng::Renderer* r = rend.get();
  if (!r) return;
  eng::Material* material = r->material();
  if (!material) return;
  const float t = eng::Time::time();
  material->setTextureOffset("_MainTex", {-t * scrollSpeed_u, -t * scrollSpeed_v});
}
