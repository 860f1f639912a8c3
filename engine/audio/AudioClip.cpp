/*
 * A clip's data never changes once built, and a negative length becomes 0.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace eng {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : data_(std::make_shared<const Data>(Data{std::move(name), std::max(0.0f, lengthSeconds)})) {}

const std::string& AudioClip::name() const {
  static const std::string kNone;
  return data_ ? data_->name : kNone;
}

bool operator==(const AudioClip& a, const AudioClip& b) {
  // Two empty clips match here, so a null past this line means just one is empty.
  if (a.data_ == b.data_) return true;
  if (!a.data_ || !b.data_) return false;
  return a.data_->name == b.data_->name && a.data_->length == b.data_->length;
}

}  // namespace eng
