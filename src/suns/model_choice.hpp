// The suns --model names, and the one that serves when none is named: the one place that
// knows both suns, above the almanac (the 1987 sun) and spa (the modern sun).
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "almanac/sun_model.hpp"

namespace heliotab::suns {

// "modern" (the default) and "1987".
std::span<const std::string_view> modelNames();

// The sun `name` names, with `settings` for a model that takes them; null for an unknown name.
std::unique_ptr<almanac::SunModel> makeModel(std::string_view name,
                                             const almanac::ModelSettings& settings);

}  // namespace heliotab::suns
