// Writes src/zones/windows_zones.cpp, the IANA zone of each Windows time zone, from CLDR's
// windowsZones (the npm package cldr-core, Unicode License v3): the zone CLDR gives for the
// world (territory 001).
//
//   npm install --prefix build/zones cldr-core@48.2.0
//   node tools/zones/make_windows_zones.mjs build/zones/node_modules/cldr-core \
//     > src/zones/windows_zones.cpp && clang-format -i src/zones/windows_zones.cpp
import fs from 'node:fs';
import path from 'node:path';

const cldr = path.resolve(process.argv[2] ?? 'build/zones/node_modules/cldr-core');
const version = JSON.parse(fs.readFileSync(path.join(cldr, 'package.json'))).version;
const data = JSON.parse(fs.readFileSync(path.join(cldr, 'supplemental/windowsZones.json')));
const rows = data.supplemental.windowsZones.mapTimezones
  .map((m) => m.mapZone)
  .filter((z) => z._territory === '001')
  .map((z) => [z._other, z._type.split(' ')[0]])
  .sort((a, b) => (a[0] < b[0] ? -1 : 1));
const lines = [
  `// The IANA zone of each Windows time zone, from CLDR ${version}'s windowsZones (Unicode, Inc.,`,
  '// Unicode License v3), made by tools/zones/make_windows_zones.mjs.',
  '#include "zones/windows_zones.hpp"',
  '',
  '#include <algorithm>',
  '#include <array>',
  '',
  'namespace heliotab::zones {',
  'namespace {',
  '',
  'struct WindowsZone {',
  '  std::string_view windows;',
  '  std::string_view iana;',
  '};',
  '',
  `constexpr std::array<WindowsZone, ${rows.length}> kWindowsZones = {{`,
  ...rows.map(([w, i]) => `    {"${w}", "${i}"},`),
  '}};',
  '',
  '}  // namespace',
  '',
  'std::string_view ianaZoneOfWindows(std::string_view windowsName) {',
  '  const auto row = std::lower_bound(',
  '      kWindowsZones.begin(), kWindowsZones.end(), windowsName,',
  '      [](const WindowsZone& zone, std::string_view name) { return zone.windows < name; });',
  '  return row != kWindowsZones.end() && row->windows == windowsName ? row->iana : "";',
  '}',
  '',
  '}  // namespace heliotab::zones',
  '',
];
process.stdout.write(lines.join('\n'));
