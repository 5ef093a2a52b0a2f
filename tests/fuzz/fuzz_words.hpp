// A fuzzer's input as a command line: words split at NUL and line feed, after the program's name.
#pragma once

#include <string_view>
#include <vector>

namespace heliotab::fuzz {

inline std::vector<std::string_view> splitWords(std::string_view data,
                                                std::string_view programName) {
  std::vector<std::string_view> words = {programName};
  std::size_t start = 0;
  for (std::size_t i = 0; i <= data.size(); ++i) {
    if (i == data.size() || data[i] == '\0' || data[i] == '\n') {
      words.push_back(data.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

}  // namespace heliotab::fuzz
