// Reading the zone grid: a header of zone names, then the quadtree in pre-order. A node is a
// varint: 0 a split, any other value v a leaf of zone v - 1. Splits above kIndexedDepth give
// the byte lengths of their first three children, so that a lookup jumps to the child it
// needs; below it the lookup walks on, skipping whole subtrees, which are small there.
#include "zones/zone_grid.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace heliotab::zones {
namespace {

constexpr std::string_view kMagic = "heliotab zone grid 1\n";
constexpr int kIndexedDepth = 10;
constexpr int kLargestDepth = 40;
// The most a split's node takes (four varints), and the most the zone names take.
constexpr std::size_t kNodeSize = 40;
constexpr std::uintmax_t kHeadSize = 1 << 16;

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

bool ZoneGrid::parseHead(std::string_view head) {
  if (head.substr(0, kMagic.size()) != kMagic) {
    return false;
  }
  std::size_t at = kMagic.size();
  const auto line = [&]() -> std::optional<std::string_view> {
    const std::size_t end = head.find('\n', at);
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
    const std::string_view text = head.substr(at, end - at);
    at = end + 1;
    return text;
  };
  const std::optional<std::string_view> count = line();
  if (!count || count->empty() || count->size() > 6 ||
      count->find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  for (long i = std::stol(std::string(*count)); i > 0; --i) {
    const std::optional<std::string_view> name = line();
    if (!name) {
      return false;
    }
    names_.emplace_back(names_.empty() ? std::string_view() : *name);
  }
  tree_ = at;
  return !names_.empty();
}

std::optional<ZoneGrid> ZoneGrid::parse(std::string bytes) {
  ZoneGrid grid;
  if (!grid.parseHead(bytes)) {
    return std::nullopt;
  }
  grid.size_ = bytes.size();
  grid.bytes_ = std::move(bytes);
  return grid;
}

std::optional<ZoneGrid> ZoneGrid::open(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
  if (error || !*file) {
    return std::nullopt;
  }
  std::string head(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kHeadSize)), '\0');
  file->read(head.data(), static_cast<std::streamsize>(head.size()));
  ZoneGrid grid;
  if (!grid.parseHead(head)) {
    return std::nullopt;
  }
  grid.file_ = std::move(file);
  grid.size_ = static_cast<std::size_t>(size);
  return grid;
}

bool ZoneGrid::read(std::size_t at, std::size_t count, std::string& out) const {
  if (at >= size_) {
    return false;
  }
  count = std::min(count, size_ - at);
  if (!file_) {
    out.assign(bytes_, at, count);
    return true;
  }
  out.resize(count);
  file_->clear();
  file_->seekg(static_cast<std::streamoff>(at));
  file_->read(out.data(), static_cast<std::streamsize>(count));
  out.resize(static_cast<std::size_t>(file_->gcount()));
  return !out.empty();
}

std::string_view ZoneGrid::zoneAt(double latitude, double longitude) const {
  // The boundary data's own clamping at the edges of the world.
  latitude = std::fmin(std::fmax(latitude, -89.9999), 89.9999);
  longitude = std::fmin(std::fmax(longitude, -179.9999), 179.9999);
  const auto leaf = [&](std::uint64_t node) -> std::string_view {
    return node - 1 < names_.size() ? std::string_view(names_[node - 1]) : "";
  };
  Rect rect;
  std::string chunk;
  // Above kIndexedDepth: a split's lengths lead to the child's bytes, read a node at a time.
  std::size_t start = tree_;
  std::size_t end = size_;
  int depth = 0;
  for (; depth < kIndexedDepth; ++depth) {
    if (!read(start, std::min<std::size_t>(end - start, kNodeSize), chunk)) {
      return "";
    }
    Reader reader{chunk, 0};
    const std::uint64_t node = reader.varint();
    if (reader.failed || node != 0) {
      return reader.failed ? "" : leaf(node);
    }
    const int quadrant = quadrantOf(rect, depth, latitude, longitude);
    const std::uint64_t lengths[3] = {reader.varint(), reader.varint(), reader.varint()};
    std::uint64_t child = start + reader.at;
    for (int i = 0; i < quadrant; ++i) {
      child += lengths[i];
    }
    const std::uint64_t childEnd = quadrant < 3 ? child + lengths[quadrant] : end;
    if (reader.failed || child >= childEnd || childEnd > end) {
      return "";
    }
    start = static_cast<std::size_t>(child);
    end = static_cast<std::size_t>(childEnd);
  }
  // Below it the cell's whole subtree, small there, walked skipping the children before ours.
  if (!read(start, end - start, chunk)) {
    return "";
  }
  Reader reader{chunk, 0};
  for (; depth < kLargestDepth; ++depth) {
    const std::uint64_t node = reader.varint();
    if (reader.failed || node != 0) {
      return reader.failed ? "" : leaf(node);
    }
    const int quadrant = quadrantOf(rect, depth, latitude, longitude);
    for (int i = 0; i < quadrant; ++i) {
      reader.skip();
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
