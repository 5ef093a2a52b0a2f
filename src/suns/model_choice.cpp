// The models by name.
#include "suns/model_choice.hpp"

#include "spa/modern_model.hpp"

namespace heliotab::suns {
namespace {

constexpr std::string_view kNames[] = {"modern", "1987"};

}  // namespace

std::span<const std::string_view> modelNames() {
  return kNames;
}

std::unique_ptr<almanac::SunModel> makeModel(std::string_view name,
                                             const almanac::ModelSettings& settings) {
  if (name == "modern") {
    return spa::makeModernModel(settings);
  }
  if (name == "1987") {
    return almanac::make1987Model();
  }
  return nullptr;
}

}  // namespace heliotab::suns
