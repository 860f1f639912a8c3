#pragma once
// Markers on the loading objects of the scenes; they have no behaviour of
// their own.

#include "engine/core/Behaviour.h"

class LoadingAnimation : public eng::Behaviour {};

class LoadingAnimationHandler : public eng::Behaviour {};
