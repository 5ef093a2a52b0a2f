// The modern sun behind the one interface: the solar position algorithm of Reda and Andreas for
// every Gregorian date from 1800 to 2199, with ΔT from its polynomial fit unless given.
#pragma once

#include <memory>

#include "almanac/sun_model.hpp"

namespace heliotab::spa {

std::unique_ptr<almanac::SunModel> makeModernModel(const almanac::ModelSettings& settings);

}  // namespace heliotab::spa
