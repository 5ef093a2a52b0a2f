// The system's clock for --tz local, read the way the C library reads it but checked first: a
// TZ that names no clock is an error naming it, where the C library would run on UTC under the
// variable's name.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#ifdef _WIN32
#include <windows.h>
#endif

#include "zones/posix_rule.hpp"
#include "zones/tz_variable.hpp"
#include "zones/windows_zones.hpp"
#include "zones/zone_choice.hpp"
#include "zones/zone_database.hpp"
#include "zones/zone_file.hpp"

namespace heliotab::zones {
namespace {

constexpr std::string_view kTzExpected =
    "a zone such as Europe/London, a zone file or a POSIX rule such as EST5EDT,M3.2.0,M11.1.0 "
    "within 14 hours";

// A path as headers may write it: printable ASCII as it is, any other byte as \xHH.
std::string printableName(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      name += c;
    } else {
      name += "\\x";
      name += kHex[byte >> 4];
      name += kHex[byte & 15];
    }
  }
  return name;
}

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

// A rule's clock, evaluated by the program for every year: the C libraries differ before 1970
// (glibc keeps standard time then, Windows' runtime fails), and one reading gives one table on
// every platform.
std::unique_ptr<TimeZone> ruleClock(const std::string& text) {
  return ruleZone(text, *parsePosixRule(text));
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
  choice.zone = zoneFromFile(printableName(tz.text), fileBytes(tz.text));
  if (!choice.zone) {
    return refused(raw);
  }
  return choice;
}

// TZ unset: the system's zone file, by the name it links to, or by its contents, or unnamed.
ZoneChoice systemFileZone() {
#ifndef _WIN32
  constexpr const char* kLocaltime = "/etc/localtime";
  std::error_code error;
  const std::filesystem::path target = std::filesystem::read_symlink(kLocaltime, error);
  if (!error) {
    const std::string path = target.generic_string();
    const std::size_t at = path.find("zoneinfo/");
    if (at != std::string::npos && databaseBuilt()) {
      return namedLocalZone(path.substr(at + 9), kLocaltime);
    }
    if (at != std::string::npos) {
      ZoneChoice choice = localChoice(kLocaltime);
      choice.zone = zoneFromFile(path.substr(at + 9), fileBytes(kLocaltime));
      if (choice.zone) {
        return choice;
      }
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
  choice.zone = zoneFromFile("local (unnamed)", fileBytes(kLocaltime));
  if (!choice.zone) {
    // No /etc/localtime, or none the reader takes: the C library's clock is then UTC.
    choice.zone = fixedZone("local (unnamed)", std::chrono::seconds{0});
  }
  return choice;
#else
  // Windows names its zone by a key of its own ("GMT Standard Time"), which CLDR maps to the
  // database's zone; the runtime's own clock fails before 1970, so it is never the fallback.
  DYNAMIC_TIME_ZONE_INFORMATION information{};
  std::string key;
  if (::GetDynamicTimeZoneInformation(&information) != TIME_ZONE_ID_INVALID) {
    for (const wchar_t* c = information.TimeZoneKeyName; *c != L'\0'; ++c) {
      key += *c < 0x80 ? static_cast<char>(*c) : '?';
    }
  }
  const std::string_view name = ianaZoneOfWindows(key);
  if (name.empty()) {
    ZoneChoice choice = localChoice("Windows");
    choice.error = "a Windows time zone that has a zone of the database (set TZ to name one)";
    choice.value = key;
    return choice;
  }
  return namedLocalZone(std::string(name), "Windows: " + key);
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
        choice.zone = zoneFromFile(tz.text, fileBytes("/usr/share/zoneinfo/" + tz.text));
        if (choice.zone || !isPosixRule(tz.text)) {
          return choice.zone ? std::move(choice) : refused(raw);
        }
      }
      ZoneChoice choice = namedLocalZone(tz.text, "TZ");
      if (choice.zone) {
        return choice;
      }
      if (isPosixRule(tz.text)) {
        choice = localChoice("TZ");
        choice.zone = ruleClock(tz.text);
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
      choice.zone = ruleClock(tz.text);
      return choice;
    }
    case TzForm::kNone:
      break;
  }
  return refused(raw);
}

}  // namespace heliotab::zones
