// The folders searched for a terminfo entry, and the read of one file.
#include "platform/posix/terminfo_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace heliotab::posix {
namespace {

// A compiled entry is a few kilobytes; anything much larger is not one.
constexpr std::size_t kMaxEntrySize = 1 << 16;

constexpr const char* kSystemFolders[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

std::optional<std::string> readSmallFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0 && bytes.size() + static_cast<std::size_t>(n) <= kMaxEntrySize) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      ::close(fd);
      return n == 0 ? std::optional<std::string>(bytes) : std::nullopt;
    }
  }
}

std::vector<std::string> folders() {
  std::vector<std::string> list;
  const auto add = [&list](const char* folder) {
    if (folder != nullptr && *folder != '\0') {
      list.emplace_back(folder);
    }
  };
  add(std::getenv("TERMINFO"));
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    list.push_back(std::string(home) + "/.terminfo");
  }
  if (const char* dirs = std::getenv("TERMINFO_DIRS"); dirs != nullptr) {
    std::string rest = dirs;
    for (;;) {
      const std::size_t colon = rest.find(':');
      const std::string folder = rest.substr(0, colon);
      if (folder.empty()) {
        for (const char* system : kSystemFolders) {
          add(system);
        }
      } else {
        add(folder.c_str());
      }
      if (colon == std::string::npos) {
        break;
      }
      rest.erase(0, colon + 1);
    }
  }
  for (const char* system : kSystemFolders) {
    add(system);
  }
  return list;
}

}  // namespace

std::optional<console::TerminfoEntry> findTerminfo(const char* term) {
  if (term == nullptr || *term == '\0') {
    return std::nullopt;
  }
  const std::string name = term;
  if (name.find('/') != std::string::npos || name == "." || name == "..") {
    return std::nullopt;
  }
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name[0]));
  for (const std::string& folder : folders()) {
    for (const std::string& sub : {std::string(1, name[0]), std::string(hex)}) {
      if (const auto bytes = readSmallFile(folder + "/" + sub + "/" + name)) {
        if (auto entry = console::TerminfoEntry::parse(*bytes)) {
          return entry;
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace heliotab::posix
