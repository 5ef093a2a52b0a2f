// The system's clock for --tz local, read the way the C library reads it but checked first: a
// TZ that names no clock is an error naming it, where the C library would run on UTC under the
// variable's name.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "zones/tz_variable.hpp"
#include "zones/zone_choice.hpp"
#include "zones/zone_database.hpp"

namespace heliotab::zones {
namespace {

constexpr std::string_view kTzExpected =
    "a zone such as Europe/London, a zone file or a POSIX rule such as EST5EDT,M3.2.0,M11.1.0 "
    "within 14 hours";

ZoneChoice localChoice(std::string detail) {
  ZoneChoice choice;
  choice.source = ZoneSource::kLocal;
  choice.detail = std::move(detail);
  choice.subject = choice.detail;
  return choice;
}

// The database's zone `name` for the local clock, or the database's fault.
ZoneChoice namedLocalZone(const std::string& name, std::string detail) {
  ZoneChoice choice = localChoice(std::move(detail));
  choice.zone = databaseZone(name, choice.error);
  if (!choice.zone) {
    choice.value = name;
    const std::string fault = databaseFault();
    if (!fault.empty()) {
      choice.error = fault;
      choice.expected = false;
    }
  }
  return choice;
}

// The first bytes of a zone file: "TZif".
bool isZoneFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  return in.gcount() == 4 && std::string_view(magic, 4) == "TZif";
}

ZoneChoice refused(const char* raw) {
  ZoneChoice choice = localChoice("TZ");
  choice.error = kTzExpected;
  choice.value = raw;
  return choice;
}

// TZ a path: the database's zone where the file is one of its own, else the file as the C
// library reads it.
ZoneChoice pathZone(const TzValue& tz, const char* raw) {
  if (!isZoneFile(tz.text)) {
    return refused(raw);
  }
  const std::string prefix = "/usr/share/zoneinfo/";
  if (databaseBuilt() && tz.text.rfind(prefix, 0) == 0) {
    ZoneChoice choice = namedLocalZone(tz.text.substr(prefix.size()), "TZ");
    if (choice.zone) {
      return choice;
    }
  }
  ZoneChoice choice = localChoice("TZ");
  choice.zone = systemZone(tz.text);
  return choice;
}

// TZ unset: the system's zone file, by the name it links to, or by its contents, or unnamed.
ZoneChoice systemFileZone() {
#ifndef _WIN32
  constexpr const char* kLocaltime = "/etc/localtime";
  std::error_code error;
  const std::filesystem::path target = std::filesystem::read_symlink(kLocaltime, error);
  if (!error && databaseBuilt()) {
    const std::string path = target.generic_string();
    const std::size_t at = path.find("zoneinfo/");
    if (at != std::string::npos) {
      return namedLocalZone(path.substr(at + 9), kLocaltime);
    }
  }
  if (error && databaseBuilt() && std::filesystem::is_regular_file(kLocaltime, error)) {
    std::ifstream in(kLocaltime, std::ios::binary);
    const std::string contents((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (contents.rfind("TZif", 0) != 0) {
      ZoneChoice choice = localChoice(kLocaltime);
      choice.error = "the system's zone file is not a zone file";
      choice.expected = false;
      choice.value = kLocaltime;
      return choice;
    }
    const std::string name = zoneNamedByContents(contents);
    if (!name.empty()) {
      return namedLocalZone(name, kLocaltime);
    }
  }
  ZoneChoice choice = localChoice(kLocaltime);
  choice.zone = systemZone("local (unnamed)");
  return choice;
#else
  ZoneChoice choice = localChoice("");
  choice.zone = systemZone("local");
  return choice;
#endif
}

}  // namespace

ZoneChoice localZone() {
  const char* raw = std::getenv("TZ");
  const TzValue tz = readTzValue(raw);
  switch (tz.form) {
    case TzForm::kUnset:
      return systemFileZone();
    case TzForm::kEmpty: {
      // The C library's reading of an empty TZ.
      ZoneChoice choice = localChoice("TZ");
      choice.zone = fixedZone("UTC", std::chrono::seconds{0});
      return choice;
    }
    case TzForm::kZoneName: {
      if (!databaseBuilt()) {
        ZoneChoice choice = localChoice("TZ");
        choice.zone = systemZone(tz.text);
        return choice;
      }
      ZoneChoice choice = namedLocalZone(tz.text, "TZ");
      if (choice.zone) {
        return choice;
      }
      if (isPosixRule(tz.text)) {
        choice = localChoice("TZ");
        choice.zone = systemZone(tz.text);
        return choice;
      }
      if (choice.expected) {
        return refused(raw);
      }
      return choice;
    }
    case TzForm::kPath:
      return pathZone(tz, raw);
    case TzForm::kRule: {
      ZoneChoice choice = localChoice("TZ");
      choice.zone = systemZone(tz.text);
      return choice;
    }
    case TzForm::kNone:
      break;
  }
  return refused(raw);
}

}  // namespace heliotab::zones
