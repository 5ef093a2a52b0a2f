// The program's own folder, from the system, and the data folders beside it.
#include "zones/data_file.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace heliotab::zones {

std::filesystem::path programFile() {
#ifdef _WIN32
  std::array<wchar_t, 4096> path{};
  const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return n > 0 && n < path.size() ? std::filesystem::path(path.data()) : std::filesystem::path();
#else
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error);
#endif
}

std::vector<std::string> dataDirectories() {
  std::vector<std::string> folders;
  const std::filesystem::path program = programFile();
  if (!program.empty()) {
    const std::filesystem::path here = program.parent_path();
    folders.push_back(here.string());
    folders.push_back((here.parent_path() / "share" / "heliotab").lexically_normal().string());
  }
#ifndef _WIN32
  if (folders.size() < 2 || folders[1] != "/usr/share/heliotab") {
    folders.push_back("/usr/share/heliotab");
  }
#endif
  return folders;
}

std::filesystem::path findDataFile(std::string_view name, std::string& looked) {
  looked.clear();
  for (const std::string& folder : dataDirectories()) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
      return path;
    }
    looked += (looked.empty() ? "" : ", ") + folder;
  }
  return {};
}

bool readDataFile(std::string_view name, std::string& bytes, std::string& looked) {
  looked.clear();
  for (const std::string& folder : dataDirectories()) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (!error && in) {
      bytes.resize(static_cast<std::size_t>(size));
      in.read(bytes.data(), static_cast<std::streamsize>(size));
      bytes.resize(static_cast<std::size_t>(in.gcount()));
      return true;
    }
    looked += (looked.empty() ? "" : ", ") + folder;
  }
  return false;
}

}  // namespace heliotab::zones
