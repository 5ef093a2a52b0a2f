// The suns --model names, and the one that serves when none is named: the one place that
// knows both suns, above the almanac (the 1987 sun) and spa (the modern sun).
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "almanac/sun_model.hpp"

namespace heliotab::suns {

enum class ModelKind { kModern, k1987 };

// "modern" (the default) and "1987".
std::span<const std::string_view> modelNames();

// The model --model `name` names; none for an unknown name.
std::optional<ModelKind> findModel(std::string_view name);

// The sun of `kind`, with `settings` for a model that takes them.
std::unique_ptr<almanac::SunModel> makeModel(ModelKind kind,
                                             const almanac::ModelSettings& settings);

}  // namespace heliotab::suns
