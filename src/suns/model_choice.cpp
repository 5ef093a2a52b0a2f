// The models by name.
#include "suns/model_choice.hpp"

#include "spa/modern_model.hpp"

namespace heliotab::suns {
namespace {

// The names in the order of ModelKind, the default first.
constexpr std::string_view kNames[] = {"modern", "1987"};

}  // namespace

std::span<const std::string_view> modelNames() {
  return kNames;
}

std::optional<ModelKind> findModel(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    if (kNames[i] == name) {
      return static_cast<ModelKind>(i);
    }
  }
  return std::nullopt;
}

std::unique_ptr<almanac::SunModel> makeModel(ModelKind kind,
                                             const almanac::ModelSettings& settings) {
  return kind == ModelKind::k1987 ? almanac::make1987Model() : spa::makeModernModel(settings);
}

}  // namespace heliotab::suns
