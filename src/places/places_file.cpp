// Finding and reading the gazetteer's file: the first path that opens is the one read, and a
// damaged file is an error that names it rather than a search through the next.
#include "places/places_file.hpp"

#include <algorithm>
#include <fstream>
#include <memory>

namespace heliotab::places {

std::vector<std::string> placesFilePaths(std::string_view programPath,
                                         std::string_view installedFolder) {
  std::vector<std::string> paths;
#ifdef _WIN32
  const std::size_t slash = programPath.find_last_of("/\\");
#else
  const std::size_t slash = programPath.find_last_of('/');
#endif
  if (slash != std::string_view::npos) {
    const std::string folder(programPath.substr(0, slash + 1));
    paths.push_back(folder + std::string(kPlacesFileName));
    paths.push_back(folder + "../share/heliotab/" + std::string(kPlacesFileName));
  }
  if (!installedFolder.empty() &&
      std::find(paths.begin(), paths.end(),
                std::string(installedFolder) + "/" + std::string(kPlacesFileName)) == paths.end()) {
    paths.push_back(std::string(installedFolder) + "/" + std::string(kPlacesFileName));
  }
  return paths;
}

LoadedGazetteer loadGazetteer(const std::vector<std::string>& paths) {
  LoadedGazetteer loaded;
  for (const std::string& path : paths) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      continue;
    }
    // The file stays open: a lookup reads the few blocks it needs, so that its time does not
    // grow with the file.
    auto shared = std::make_shared<std::ifstream>(std::move(file));
    GazetteerResult result = readGazetteer([shared](std::size_t start, std::size_t size) {
      std::string bytes(size, '\0');
      shared->clear();
      shared->seekg(static_cast<std::streamoff>(start));
      shared->read(bytes.data(), static_cast<std::streamsize>(size));
      bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(shared->gcount(), 0)));
      return bytes;
    });
    loaded.path = path;
    if (!result.gazetteer) {
      loaded.error = path + ": " + result.error;
      return loaded;
    }
    loaded.gazetteer = std::move(result.gazetteer);
    return loaded;
  }
  loaded.error = "the places file cannot be read (looked for ";
  for (std::size_t i = 0; i < paths.size(); ++i) {
    loaded.error += (i == 0 ? "" : ", ") + paths[i];
  }
  loaded.error += ")";
  return loaded;
}

}  // namespace heliotab::places
