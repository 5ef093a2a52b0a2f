// Reading the zone grid: a header of zone names, then the quadtree in pre-order. A node is a
// varint: 0 a split, any other value v a leaf of zone v - 1. Splits above kIndexedDepth give
// the byte lengths of their first three children, so that a lookup jumps to the child it
// needs; below it the lookup walks on, skipping whole subtrees, which are small there.
#include "zones/zone_grid.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

namespace heliotab::zones {
namespace {

constexpr std::string_view kMagic = "heliotab zone grid 1\n";
constexpr int kIndexedDepth = 10;
constexpr int kLargestDepth = 40;

struct Reader {
  const std::string& bytes;
  std::size_t at;
  bool failed = false;

  std::uint64_t varint() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 63; shift += 7) {
      if (at >= bytes.size()) {
        failed = true;
        return 0;
      }
      const auto byte = static_cast<unsigned char>(bytes[at++]);
      value |= std::uint64_t{byte & 0x7fu} << shift;
      if ((byte & 0x80u) == 0) {
        return value;
      }
    }
    failed = true;
    return 0;
  }

  // Past the subtree that starts here.
  void skip() {
    std::uint64_t pending = 1;
    while (pending > 0 && !failed) {
      if (varint() == 0) {
        pending += 3;
      } else {
        --pending;
      }
    }
  }
};

// The boundary data's rectangles: the world a little inside ±90 and ±180, halved at the
// midpoints of each rectangle's own edges (at the equator and the meridian first).
struct Rect {
  double top = 89.9999;
  double bottom = -89.9999;
  double left = -179.9999;
  double right = 179.9999;
};

// 0..3 for north-east, north-west, south-west, south-east, narrowing `rect` to it.
int quadrantOf(Rect& rect, int depth, double latitude, double longitude) {
  const double midLat = depth == 0 ? 0.0 : (rect.top + rect.bottom) / 2;
  const double midLon = depth == 0 ? 0.0 : (rect.left + rect.right) / 2;
  const bool north = latitude >= midLat;
  const bool east = longitude >= midLon;
  (north ? rect.bottom : rect.top) = midLat;
  (east ? rect.left : rect.right) = midLon;
  return north ? (east ? 0 : 1) : (east ? 3 : 2);
}

}  // namespace

std::optional<ZoneGrid> ZoneGrid::parse(std::string bytes) {
  if (bytes.compare(0, kMagic.size(), kMagic) != 0) {
    return std::nullopt;
  }
  ZoneGrid grid;
  std::size_t at = kMagic.size();
  const auto line = [&]() -> std::optional<std::string> {
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) {
      return std::nullopt;
    }
    std::string text = bytes.substr(at, end - at);
    at = end + 1;
    return text;
  };
  const std::optional<std::string> count = line();
  if (!count || count->empty() || count->size() > 6 ||
      count->find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  for (long i = std::stol(*count); i > 0; --i) {
    std::optional<std::string> name = line();
    if (!name) {
      return std::nullopt;
    }
    grid.names_.push_back(grid.names_.empty() ? "" : std::move(*name));
  }
  if (grid.names_.empty()) {
    return std::nullopt;
  }
  grid.tree_ = at;
  grid.bytes_ = std::move(bytes);
  return grid;
}

std::string_view ZoneGrid::zoneAt(double latitude, double longitude) const {
  // The boundary data's own clamping at the edges of the world.
  latitude = std::fmin(std::fmax(latitude, -89.9999), 89.9999);
  longitude = std::fmin(std::fmax(longitude, -179.9999), 179.9999);
  Reader reader{bytes_, tree_};
  Rect rect;
  for (int depth = 0; depth < kLargestDepth; ++depth) {
    const std::uint64_t node = reader.varint();
    if (reader.failed) {
      return "";
    }
    if (node != 0) {
      return node - 1 < names_.size() ? std::string_view(names_[node - 1]) : "";
    }
    const int quadrant = quadrantOf(rect, depth, latitude, longitude);
    if (depth < kIndexedDepth) {
      std::uint64_t lengths[3] = {reader.varint(), reader.varint(), reader.varint()};
      for (int i = 0; i < quadrant; ++i) {
        reader.at += lengths[i];
      }
    } else {
      for (int i = 0; i < quadrant; ++i) {
        reader.skip();
      }
    }
  }
  return "";
}

std::string nauticalZoneName(double longitude) {
  const long hours = std::lround(longitude / 15);
  if (hours == 0) {
    return "Etc/GMT";
  }
  return std::string("Etc/GMT") + (hours > 0 ? "-" : "+") + std::to_string(std::labs(hours));
}

}  // namespace heliotab::zones
