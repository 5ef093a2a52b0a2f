// The words that ask about the program itself: --help and --version, each answered with plain
// text on standard output only when it is the whole command line.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace heliotab::control {

// What --version writes after the name and version, for each of the programs.
inline constexpr std::string_view kLicenceLines =
    "Copyright (C) 2026 The HELIOTAB authors\n"
    "License MIT: <https://opensource.org/licenses/MIT>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// `words` holds the whole command line, word 0 standing for the program's name. When it is the
// name and one of --help or --version, writes the answer to `fd` and returns the exit status
// (0); otherwise writes nothing and returns nothing, and the run goes ahead as usual.
std::optional<int> answerInfoWord(const std::vector<std::string_view>& words, int fd);

}  // namespace heliotab::control
