#pragma once
// A sound clip: a name and a length. Nothing is decoded or heard; the length
// is what tells a source when it has finished. Clips are values that share
// their data; two clips are equal when they have the same name and length.

#include <memory>
#include <string>

namespace eng {

class AudioClip {
 public:
  /// The empty clip: a source with it plays nothing.
  AudioClip() = default;
  AudioClip(std::string name, float lengthSeconds);

  explicit operator bool() const { return data_ != nullptr; }
  const std::string& name() const;
  float length() const { return data_ ? data_->length : 0.0f; }

  friend bool operator==(const AudioClip& a, const AudioClip& b);

 private:
  struct Data {
    std::string name;
    float length;
  };
  std::shared_ptr<const Data> data_;
};

}  // namespace eng
