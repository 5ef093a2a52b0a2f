// The zones of the time-zone database that Windows' own time zones keep, for the local clock of
// a Windows machine without TZ.
#pragma once

#include <string_view>

namespace heliotab::zones {

// The IANA zone of the Windows zone `windowsName` ("GMT Standard Time": "Europe/London"), or
// empty when there is none.
std::string_view ianaZoneOfWindows(std::string_view windowsName);

}  // namespace heliotab::zones
