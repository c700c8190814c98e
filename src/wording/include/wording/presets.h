#pragma once

// The page's starting values: typical cars by class, and the safety distance it starts
// with.

#include <cstdint>
#include <string>

#include "wording/facts.h"

namespace wording {

// Beneath the choice of typical cars: that they are typical values of a class, to check
// against the car's papers, with the registration certificate's fields.
std::string typicalCarsCaption(Language language);

// Beside the safety distance the page starts with, mm: that it is a preset.
std::string presetDistance(std::int32_t mm, Language language);

}  // namespace wording
