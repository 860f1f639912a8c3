/*
 * Both functions look up the current world's RenderSystem or the sky material at call time, so
 * nothing is cached here.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace eng {

RenderSettings& RenderSettings::current() { return RenderSystem::get().renderSettings; }

std::string RenderSettings::skyboxName() const { return skybox ? skybox->name : std::string(); }

}  // namespace eng
