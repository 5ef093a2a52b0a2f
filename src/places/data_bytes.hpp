// The bytes of the places file: a cursor that refuses to run past them, with the file's
// varints and strings, the offsets of its blocks, and the walk through a block of front-coded
// names. A fault of the bytes is thrown as BadData and caught where a lookup began.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace heliotab::places {

// Reads `size` bytes of the file from `start`; fewer where the file ends or fails.
using ByteReader = std::function<std::string(std::size_t start, std::size_t size)>;

// A section of the file's bytes: where it starts and how long it is.
struct Span {
  std::size_t start = 0;
  std::size_t size = 0;
};

// Bounds that a damaged file cannot make a reader exceed: a table read whole, a block of names.
inline constexpr std::size_t kMaxTableSize = 1 << 20;
inline constexpr std::size_t kMaxBlockSize = 1 << 16;

// A fault of the file's bytes, caught once where the file is read.
struct BadData {};

// A cursor over bytes that refuses to run past their end.
struct Cursor {
  std::string_view bytes;
  std::size_t at = 0;

  bool done() const { return at >= bytes.size(); }
  unsigned char byte() {
    if (at >= bytes.size()) {
      throw BadData{};
    }
    return static_cast<unsigned char>(bytes[at++]);
  }
  std::uint64_t varint() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const unsigned char b = byte();
      value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) {
        return value;
      }
    }
    throw BadData{};
  }
  std::int64_t zigzag() {
    const std::uint64_t value = varint();
    return (value & 1) != 0 ? -static_cast<std::int64_t>(value >> 1) - 1
                            : static_cast<std::int64_t>(value >> 1);
  }
  std::uint64_t fixed(int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
      value |= static_cast<std::uint64_t>(byte()) << (8 * i);
    }
    return value;
  }
  std::string_view take(std::size_t count) {
    if (count > bytes.size() - at) {
      throw BadData{};
    }
    const std::string_view taken = bytes.substr(at, count);
    at += count;
    return taken;
  }
  std::string_view cString() {
    const std::size_t end = bytes.find('\0', at);
    if (end == std::string_view::npos) {
      throw BadData{};
    }
    const std::string_view text = bytes.substr(at, end - at);
    at = end + 1;
    return text;
  }
};

// `size` bytes from `start`, all of them, or a fault; at most kMaxTableSize.
std::string readExactly(const ByteReader& read, std::size_t start, std::size_t size);

// The offsets of a section's blocks, each after the one before, none beyond `blocksLength`
// and none further than kMaxBlockSize from the next.
std::vector<std::uint32_t> blockOffsets(std::string_view section, std::size_t blocksLength);

// One block's walk, its bytes read from the file: each entry's name rebuilt from the previous
// one, its payload left at the cursor for the caller to read.
struct BlockWalk {
  BlockWalk(const ByteReader& read, const Span& blocks, const std::vector<std::uint32_t>& offsets,
            std::size_t block)
      : bytes(readExactly(
            read, blocks.start + offsets[block],
            (block + 1 < offsets.size() ? offsets[block + 1] : blocks.size) - offsets[block])),
        cursor{bytes} {}
  // A whole section as one walk: each block's first name shares nothing with the one before.
  BlockWalk(const ByteReader& read, const Span& blocks)
      : bytes(read(blocks.start, blocks.size)), cursor{bytes} {
    if (bytes.size() != blocks.size) {
      throw BadData{};
    }
  }
  BlockWalk(const BlockWalk&) = delete;
  BlockWalk& operator=(const BlockWalk&) = delete;

  std::string bytes;
  Cursor cursor;
  std::string name;

  bool next() {
    if (cursor.done()) {
      return false;
    }
    const auto shared = static_cast<std::size_t>(cursor.varint());
    const auto rest = static_cast<std::size_t>(cursor.varint());
    if (shared > name.size()) {
      throw BadData{};
    }
    name.resize(shared);
    name += cursor.take(rest);
    return true;
  }
};

}  // namespace heliotab::places
