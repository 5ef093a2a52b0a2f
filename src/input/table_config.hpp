// The table command's configuration file, table.conf: a default place (by name, or by latitude
// and longitude) and a zone, one `key = value` a line, `#` beginning a comment. Options on the
// command line override it. Only its form is read here; the values are read as the options
// with the same names read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heliotab::input {

struct ConfigEntry {
  std::string key;    // place, latitude, longitude or tz
  std::string value;  // as written, blanks around it removed
  int line = 0;       // counted from 1
};

struct TableConfigResult {
  std::optional<std::vector<ConfigEntry>> entries;
  std::string error;  // "PATH:3: expected key = value, got 'latitude 51'" when there are none
};

// Reads the text of the file at `path` (the path only names it in errors).
TableConfigResult parseTableConfig(std::string_view text, std::string_view path);

// The option that a key stands for: "--place" for place.
std::string optionOfKey(std::string_view key);

// Where the file is looked for: $XDG_CONFIG_HOME/heliotab/table.conf where that is an absolute
// path, else $HOME/.config/heliotab/table.conf; on Windows %APPDATA%\heliotab\table.conf. Each
// argument is the variable's value, or none where it is not set. None: nowhere to look.
std::optional<std::string> tableConfigPath(std::optional<std::string_view> xdgConfigHome,
                                           std::optional<std::string_view> home,
                                           std::optional<std::string_view> appData, bool windows);

}  // namespace heliotab::input
