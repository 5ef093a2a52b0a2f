// Folding a place's name for matching: case and accents removed by the table the gazetteer
// carries (Reykjavík and reykjavik fold alike), spaces squeezed, other letters kept as they are.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace heliotab::places {

// Code point to its ASCII replacement (possibly empty); code points absent stay as they are.
// The ASCII ones are also kept by byte, for the names that are ASCII throughout.
struct FoldTable {
  std::unordered_map<char32_t, std::string> others;
  std::array<std::string, 128> ascii;
  std::array<bool, 128> asciiFolds{};
};

void addFold(FoldTable& table, char32_t codePoint, std::string replacement);

// `name` as UTF-8, each code point replaced by the table, runs of spaces made one and the ends
// trimmed. A byte that begins no valid UTF-8 sequence is kept as it is.
std::string foldName(std::string_view name, const FoldTable& table);

}  // namespace heliotab::places
