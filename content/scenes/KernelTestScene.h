#pragma once
// A small scene that exercises the engine end to end for developers and the
// scenario tests: a UI button, a virtual button and an advert request.

namespace eng {
class World;
}

namespace content {

inline constexpr const char* kKernelTestScene = "Kernel Test";
void buildKernelTest(eng::World& world);

}  // namespace content
