#pragma once
// An event with a text and a scene object. Scenes may attach to it; nothing
// in the game raises it.

#include <functional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

class MyEvent {
 public:
  using Listener = std::function<void(const std::string&, eng::GameObject*)>;

  void addListener(Listener fn) { listeners_.push_back(std::move(fn)); }
  void invoke(const std::string& text, eng::GameObject* object) const {
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) l(text, object);
  }

 private:
  std::vector<Listener> listeners_;
};
