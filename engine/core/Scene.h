#pragma once
// Scenes and the build list that maps build index to name to builder.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

struct Scene {
  int handle = 0;       ///< unique per load; 0 before any scene has loaded
  int buildIndex = -1;
  std::string name;
  bool valid() const { return handle != 0; }
};

/// Handle of the scene that holds persistent objects.
inline constexpr int kPersistentScene = -1;

class BuildList {
 public:
  using Builder = std::function<void(World&)>;
  struct Entry {
    int index;
    std::string name;
    Builder build;
  };

  /// Adds a scene at the next build index; returns that index.
  int add(std::string name, Builder build);
  /// Another name under which a scene can be loaded.
  void alias(std::string name, int buildIndex);
  const Entry* byIndex(int index) const;
  const Entry* byName(std::string_view name) const;
  int size() const { return static_cast<int>(entries_.size()); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::vector<std::pair<std::string, int>> aliases_;
};

/// Progress of an asynchronous scene load.
struct AsyncLoad {
  float progress = 0;   ///< reaches 0.9 when loaded and waiting to activate, 1 when done
  bool isDone = false;
  bool allowSceneActivation = true;
  int buildIndex = -1;
};

}  // namespace eng
