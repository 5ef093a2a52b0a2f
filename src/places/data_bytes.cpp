// Reading the places file's bytes: every read checked against what is there and the bounds a
// damaged file could otherwise push a reader past.
#include "places/data_bytes.hpp"

namespace heliotab::places {

std::string readExactly(const ByteReader& read, std::size_t start, std::size_t size) {
  if (size > kMaxTableSize) {
    throw BadData{};
  }
  std::string bytes = read(start, size);
  if (bytes.size() != size) {
    throw BadData{};
  }
  return bytes;
}

std::vector<std::uint32_t> blockOffsets(std::string_view section, std::size_t blocksLength) {
  Cursor cursor{section};
  std::vector<std::uint32_t> offsets;
  while (!cursor.done()) {
    offsets.push_back(static_cast<std::uint32_t>(cursor.fixed(4)));
    const std::size_t previous = offsets.size() > 1 ? offsets[offsets.size() - 2] : 0;
    if (offsets.back() >= blocksLength || offsets.back() - previous > kMaxBlockSize ||
        (offsets.size() == 1 && offsets.back() != 0) ||
        (offsets.size() > 1 && offsets.back() <= offsets[offsets.size() - 2])) {
      throw BadData{};
    }
  }
  return offsets;
}

}  // namespace heliotab::places
