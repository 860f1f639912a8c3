/*
 * Static access to the screen state and frame-rate target kept in the current world's
 * RenderSystem, so each world has its own values. Setters here only store; apart from the
 * resolution, values are kept as given, without a range check.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"

namespace eng {

int Screen::width() { return RenderSystem::get().screen.width; }
int Screen::height() { return RenderSystem::get().screen.height; }

// Each side is clamped by itself: (0, 720) is stored as 1 x 720.
void Screen::setResolution(int width, int height) {
  ScreenState& s = RenderSystem::get().screen;
  s.width = std::max(1, width);
  s.height = std::max(1, height);
}

float Screen::dpi() { return RenderSystem::get().screen.dpi; }
int Screen::sleepTimeout() { return RenderSystem::get().screen.sleepTimeout; }
void Screen::setSleepTimeout(int seconds) { RenderSystem::get().screen.sleepTimeout = seconds; }
ScreenOrientation Screen::orientation() { return RenderSystem::get().screen.orientation; }
void Screen::setOrientation(ScreenOrientation o) { RenderSystem::get().screen.orientation = o; }

int FrameRate::target() { return RenderSystem::get().targetFrameRate; }
void FrameRate::setTarget(int fps) { RenderSystem::get().targetFrameRate = fps; }

}  // namespace eng
