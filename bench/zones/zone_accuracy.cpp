// Bench: the zone grid against the boundary polygons on held-out points (bench/zones/
// held_out_points.mjs), as Markdown. A point agrees when the grid's zone keeps the same UTC
// offsets as the polygons' zone at every hour of 2026; at sea it must give the polygons' own
// nautical zone. Also the grid file's size, the time to read it, and the time of one lookup.
//
//   zone_accuracy data/zones/zone_grid.bin points.tsv
#include <date/tz.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "zones/zone_grid.hpp"

namespace {

using namespace heliotab;

struct Point {
  std::string kind;
  double latitude = 0;
  double longitude = 0;
  std::string zone;
};

// The zone's offsets at every hour of 2026 (nautical zones are fixed).
const std::vector<long>& offsetsOf(const std::string& name) {
  static std::map<std::string, std::vector<long>> cache;
  auto found = cache.find(name);
  if (found != cache.end()) {
    return found->second;
  }
  std::vector<long> offsets;
  const date::time_zone* zone = date::locate_zone(name);
  const auto start = date::sys_days{date::year{2026} / 1 / 1};
  for (int hour = 0; hour < 365 * 24; ++hour) {
    offsets.push_back(
        static_cast<long>(zone->get_info(start + std::chrono::hours{hour}).offset.count()));
  }
  return cache.emplace(name, std::move(offsets)).first->second;
}

std::string grown(const zones::ZoneGrid& grid, const Point& point) {
  const std::string_view zone = grid.zoneAt(point.latitude, point.longitude);
  return zone.empty() ? zones::nauticalZoneName(point.longitude) : std::string(zone);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zone_accuracy ZONE_GRID POINTS_TSV\n");
    return 2;
  }
  const auto readStart = std::chrono::steady_clock::now();
  std::ifstream in(argv[1], std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const std::size_t size = bytes.size();
  const std::optional<zones::ZoneGrid> grid = zones::ZoneGrid::parse(std::move(bytes));
  const double readMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - readStart)
          .count();
  if (!grid) {
    std::fprintf(stderr, "zone_accuracy: %s is not a zone grid\n", argv[1]);
    return 1;
  }
  std::vector<Point> points;
  std::ifstream tsv(argv[2]);
  std::string line;
  while (std::getline(tsv, line)) {
    std::istringstream fields(line);
    Point point;
    std::getline(fields, point.kind, '\t');
    fields >> point.latitude >> point.longitude >> point.zone;
    points.push_back(point);
  }
  std::map<std::string, std::pair<long, long>> agree;  // kind: agreeing, all
  std::map<std::string, std::vector<std::string>> misses;
  for (const Point& point : points) {
    const std::string zone = grown(*grid, point);
    const bool same =
        point.kind == "sea" ? zone == point.zone : offsetsOf(zone) == offsetsOf(point.zone);
    auto& [good, all] = agree[point.kind];
    good += same ? 1 : 0;
    ++all;
    if (!same && misses[point.kind].size() < 5) {
      misses[point.kind].push_back(std::to_string(point.latitude) + " " +
                                   std::to_string(point.longitude) + " " + zone + " for " +
                                   point.zone);
    }
  }
  const auto lookupStart = std::chrono::steady_clock::now();
  std::size_t found = 0;
  for (const Point& point : points) {
    found += grid->zoneAt(point.latitude, point.longitude).size();
  }
  const double lookupUs =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - lookupStart)
          .count() /
      static_cast<double>(points.empty() ? 1 : points.size());
  // The program's own way: the file opened (its zone names read) and one point looked up, a
  // cell's bytes at a time.
  const auto openStart = std::chrono::steady_clock::now();
  constexpr int kOpens = 200;
  for (int i = 0; i < kOpens; ++i) {
    const std::optional<zones::ZoneGrid> file = zones::ZoneGrid::open(argv[1]);
    found += file ? file->zoneAt(points[static_cast<std::size_t>(i) % points.size()].latitude,
                                 points[static_cast<std::size_t>(i) % points.size()].longitude)
                        .size()
                  : 0;
  }
  const double openMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - openStart)
          .count() /
      kOpens;
  std::printf("## The zone from the coordinates\n\n");
  std::printf(
      "The zone grid data/zones/zone_grid.bin against timezone-boundary-builder's polygons "
      "(geo-tz), on held-out points; a point agrees when its zone keeps the polygons' UTC "
      "offsets at every hour of 2026 (at sea: the polygons' own nautical zone).\n\n");
  std::printf("| points | agree | of | share |\n|---|---:|---:|---:|\n");
  const std::map<std::string, const char*> words = {
      {"near", "within 30 km of a place of 1000 people"},
      {"place", "the places of 1000 people themselves"},
      {"sea", "at sea"}};
  for (const auto& [kind, counts] : agree) {
    std::printf("| %s | %ld | %ld | %.3f %% |\n", words.count(kind) ? words.at(kind) : kind.c_str(),
                counts.first, counts.second,
                100.0 * static_cast<double>(counts.first) / static_cast<double>(counts.second));
  }
  std::printf(
      "\nThe grid: %zu bytes, %zu zones. As a run uses it, opened and one point looked up from "
      "the file: %.2f ms. Read whole into memory: %.1f ms, then one lookup %.2f µs.\n",
      size, grid->zoneCount(), openMs, readMs, lookupUs);
  if (found == 0) {
    std::printf("(no lookup found a zone)\n");
  }
  for (const auto& [kind, list] : misses) {
    for (const std::string& miss : list) {
      std::fprintf(stderr, "%s miss: %s\n", kind.c_str(), miss.c_str());
    }
  }
  return 0;
}
