// The suns --model names, and the one that serves when none is named.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "almanac/sun_model.hpp"

namespace heliotab::almanac {

// "modern" (the default) and "1987".
std::span<const std::string_view> modelNames();

// The sun `name` names, with `settings` for a model that takes them; null for an unknown name.
std::unique_ptr<SunModel> makeModel(std::string_view name, const ModelSettings& settings);

}  // namespace heliotab::almanac
