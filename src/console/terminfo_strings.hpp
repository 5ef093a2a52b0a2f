// The strings of a terminfo entry with their parameters put in, as the terminal library's tparm
// does: the language of %-codes (parameters, constants, arithmetic, conditions, printf-like
// numbers), with 32-bit arithmetic that wraps. Pure.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace heliotab::console {

// The string `cap` with its parameters put in, as a terminal's library would send it; nothing
// when it uses a part of the language this reader does not know.
std::optional<std::string> expand(std::string_view cap, std::initializer_list<int> parameters);

}  // namespace heliotab::console
