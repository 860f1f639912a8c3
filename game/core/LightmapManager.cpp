/*
 * start() copies the scene's lightmap list, and enableLightmaps() writes that copy back after
 * disableLightmaps() has emptied the live list. start() must therefore run before either switch,
 * or the copy would not hold the scene's set.
 */
#include "game/core/LightmapManager.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

void LightmapManager::awake() {
  method("disableLightmaps", [this] { disableLightmaps(); });
  method("enableLightmaps", [this] { enableLightmaps(); });
}

void LightmapManager::start() {
  lightmap_data = eng::RenderSettings::current().lightmaps;
  eng::Log::info("lightmapDataSaved");
}

void LightmapManager::disableLightmaps() { eng::RenderSettings::current().lightmaps.clear(); }

void LightmapManager::enableLightmaps() { eng::RenderSettings::current().lightmaps = lightmap_data; }
