// heliotab-table's output formats by kind, with the word --format takes for each: the formats
// of rows and events, the chart (svg) and the interactive pages' rows (page).
#pragma once

#include <optional>
#include <string_view>

namespace heliotab::present {

enum class FormatKind { kText, kTsv, kCsv, kJson, kSvg, kPage };

struct FormatName {
  FormatKind kind;
  std::string_view name;
};

inline constexpr FormatName kFormatNames[] = {
    {FormatKind::kText, "text"}, {FormatKind::kTsv, "tsv"}, {FormatKind::kCsv, "csv"},
    {FormatKind::kJson, "json"}, {FormatKind::kSvg, "svg"}, {FormatKind::kPage, "page"}};

// The kind --format `name` names; none for another word.
constexpr std::optional<FormatKind> formatOf(std::string_view name) {
  for (const FormatName& format : kFormatNames) {
    if (format.name == name) {
      return format.kind;
    }
  }
  return std::nullopt;
}

constexpr std::string_view formatName(FormatKind kind) {
  for (const FormatName& format : kFormatNames) {
    if (format.kind == kind) {
      return format.name;
    }
  }
  return {};
}

}  // namespace heliotab::present
