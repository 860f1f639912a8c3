#pragma once
// An event without arguments: scenes bind named methods to it and code adds
// listeners; raising it calls them all in that order (invoke()).

#include "engine/ui/UiEvent.h"

class customEvent : public eng::UiEvent<> {};
