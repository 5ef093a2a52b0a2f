// Where the gazetteer's data file lives and how it is read: beside the program (the build tree
// and the Windows zip), then in the data folder of the prefix the program is installed in
// (/usr/bin/heliotab-table reads /usr/share/heliotab/places.dat), then in the data folder the
// build was configured for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "places/gazetteer.hpp"

namespace heliotab::places {

inline constexpr std::string_view kPlacesFileName = "places.dat";

// The paths to try, in order: the folder of `programPath` where it names one (with / or, on
// Windows, \), that folder's ../share/heliotab, then `installedFolder` where it is not empty.
std::vector<std::string> placesFilePaths(std::string_view programPath,
                                         std::string_view installedFolder);

struct LoadedGazetteer {
  std::optional<Gazetteer> gazetteer;
  std::string path;   // the file read
  std::string error;  // "the places file cannot be read (looked for ...)" when there is none
};

// The first of `paths` that can be read, parsed.
LoadedGazetteer loadGazetteer(const std::vector<std::string>& paths);

}  // namespace heliotab::places
