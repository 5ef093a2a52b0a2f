// The fold that the gazetteer's order is sorted by: the tool that writes the data folds with the
// same table, so that a binary search over the folded names finds what this fold finds.
#include "places/name_fold.hpp"

namespace heliotab::places {
namespace {

struct Decoded {
  char32_t codePoint = 0;
  std::size_t length = 0;  // 0: not a valid sequence
};

Decoded decodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = lead < 0x80                   ? 1
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                     : 0;
  if (length == 0 || at + length > text.size()) {
    return {};
  }
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return {};
    }
    value = value << 6 | (byte(i) & 0x3F);
  }
  const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  if (overlong || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) {
    return {};
  }
  return {value, length};
}

}  // namespace

void addFold(FoldTable& table, char32_t codePoint, std::string replacement) {
  if (codePoint < table.ascii.size()) {
    table.ascii[codePoint] = replacement;
    table.asciiFolds[codePoint] = true;
  }
  table.others[codePoint] = std::move(replacement);
}

std::string foldName(std::string_view name, const FoldTable& table) {
  std::string replaced;
  replaced.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    const auto lead = static_cast<unsigned char>(name[at]);
    if (lead < 0x80) {
      if (table.asciiFolds[lead]) {
        replaced += table.ascii[lead];
      } else {
        replaced += name[at];
      }
      ++at;
      continue;
    }
    const Decoded decoded = decodeAt(name, at);
    const std::size_t length = decoded.length == 0 ? 1 : decoded.length;
    const auto found =
        decoded.length == 0 ? table.others.end() : table.others.find(decoded.codePoint);
    if (found != table.others.end()) {
      replaced += found->second;
    } else {
      replaced.append(name.substr(at, length));
    }
    at += length;
  }
  std::string folded;
  folded.reserve(replaced.size());
  for (char c : replaced) {
    if (c != ' ' || (!folded.empty() && folded.back() != ' ')) {
      folded += c;
    }
  }
  if (!folded.empty() && folded.back() == ' ') {
    folded.pop_back();
  }
  return folded;
}

}  // namespace heliotab::places
