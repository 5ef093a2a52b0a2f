// Reading TZif: a header of six counts, the 32-bit data (skipped), a second header and the
// 64-bit data, then "\n<rule>\n".
#include "zones/zone_file.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "zones/posix_rule.hpp"

namespace heliotab::zones {
namespace {

// Decodes the bytes of a TZif file into a FileZone, which finds offsets by binary search.
// zoneFromFile uses the first header only to learn where the second one starts, then walks the
// 64-bit block in file order with one running position, and reads the footer's rule last.
// Positions and sizes come from the file's own counts, so countsAt bounds these before dataSize
// adds them up. A bad header, a short block or a type index out of range gives null, while a
// missing footer only leaves the rule out.
constexpr std::size_t kHeaderSize = 44;

struct Counts {
  std::uint32_t isUt, isStd, leaps, times, types, chars;
};

std::uint64_t bigEndian(std::string_view bytes, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int i = 0; i < width; ++i) {
    // Without the unsigned cast, a byte of 0x80 or more would be sign-extended where char is
    // signed, and would overwrite the higher bytes.
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

std::optional<Counts> countsAt(std::string_view bytes, std::size_t at) {
  // The size test must come first, since substr throws when it starts beyond the end.
  if (bytes.size() < at + kHeaderSize || bytes.substr(at, 4) != "TZif") {
    return std::nullopt;
  }
  const auto count = [&](int i) {
    return static_cast<std::uint32_t>(
        bigEndian(bytes, at + 20 + 4 * static_cast<std::size_t>(i), 4));
  };
  Counts c{count(0), count(1), count(2), count(3), count(4), count(5)};
  // A change names its type in one byte, hence at most 256 types; at least one is needed for the
  // offset before the first change.
  if (c.types == 0 || c.types > 256 || c.times > 100000 || c.chars > 100000 || c.leaps > 100000 ||
      c.isUt > c.types || c.isStd > c.types) {
    return std::nullopt;
  }
  return c;
}

// With 2 changes, 3 types, 8 name characters and the other counts zero, the block takes 2 * 9 + 18
// + 8 = 44 bytes at width 8, and 36 at width 4.
std::size_t dataSize(const Counts& c, int timeWidth) {
  return std::size_t{c.times} * (static_cast<std::size_t>(timeWidth) + 1) +
         std::size_t{c.types} * 6 + c.chars +
         std::size_t{c.leaps} * (static_cast<std::size_t>(timeWidth) + 4) + c.isStd + c.isUt;
}

class FileZone final : public TimeZone {
 public:
  FileZone(std::string name, std::vector<std::int64_t> times, std::vector<long> offsets,
           long before, std::optional<PosixRule> rule)
      : name_(std::move(name)),
        times_(std::move(times)),
        offsets_(std::move(offsets)),
        before_(before),
        rule_(rule) {}
  const std::string& name() const override { return name_; }
  std::chrono::seconds offsetAt(UtcMoment moment) const override {
    const std::int64_t t = moment.time_since_epoch().count();
    // With no changes at all the rule governs all time; without a rule either, the first type's
    // offset does.
    if (times_.empty() || t < times_.front()) {
      return std::chrono::seconds{times_.empty() && rule_ ? ruleOffsetAt(*rule_, t) : before_};
    }
    if (t >= times_.back() && rule_) {
      return std::chrono::seconds{ruleOffsetAt(*rule_, t)};
    }
    // Needs times_ ascending. A change applies from its own second: with changes at 100 and 200, t
    // = 100 finds 200 and steps back to entry 0.
    const auto after = std::upper_bound(times_.begin(), times_.end(), t);
    return std::chrono::seconds{offsets_[static_cast<std::size_t>(after - times_.begin() - 1)]};
  }
  std::vector<UtcMoment> momentsOf(LocalMoment local) const override {
    return momentsFromOffsets(*this, local);
  }

 private:
  std::string name_;
  std::vector<std::int64_t> times_;  // the changes, seconds since 1970
  std::vector<long> offsets_;        // the offset from each change on
  long before_;                      // before the first change
  std::optional<PosixRule> rule_;    // after the last change
};

}  // namespace

std::unique_ptr<TimeZone> zoneFromFile(std::string name, std::string_view bytes) {
  const std::optional<Counts> first = countsAt(bytes, 0);
  if (!first || bytes[4] < '2') {
    return nullptr;
  }
  const std::size_t second = kHeaderSize + dataSize(*first, 4);
  const std::optional<Counts> c = countsAt(bytes, second);
  // The loops below index the block without further tests, so its whole length is checked here.
  if (!c || bytes.size() < second + kHeaderSize + dataSize(*c, 8)) {
    return nullptr;
  }
  std::size_t at = second + kHeaderSize;
  std::vector<std::int64_t> times;
  for (std::uint32_t i = 0; i < c->times; ++i, at += 8) {
    times.push_back(static_cast<std::int64_t>(bigEndian(bytes, at, 8)));
  }
  std::vector<std::uint8_t> indices;
  for (std::uint32_t i = 0; i < c->times; ++i, ++at) {
    indices.push_back(static_cast<std::uint8_t>(bytes[at]));
  }
  std::vector<long> typeOffsets;
  for (std::uint32_t i = 0; i < c->types; ++i, at += 6) {
    // Passing through 32 signed bits keeps western offsets negative: 0xFFFFB9B0 becomes -18000,
    // five hours behind UTC.
    typeOffsets.push_back(static_cast<long>(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(bigEndian(bytes, at, 4)))));
  }
  std::vector<long> offsets;
  for (const std::uint8_t index : indices) {
    if (index >= typeOffsets.size()) {
      return nullptr;
    }
    offsets.push_back(typeOffsets[index]);
  }
  // Jumps over the parts not read, such as the abbreviations and leap seconds, to the footer.
  at = second + kHeaderSize + dataSize(*c, 8);
  std::optional<PosixRule> rule;
  if (at < bytes.size() && bytes[at] == '\n') {
    const std::size_t end = bytes.find('\n', at + 1);
    // An empty footer, two newlines in a row, sets no rule, and the last change's offset then
    // holds on.
    if (end != std::string_view::npos && end > at + 1) {
      rule = parsePosixRule(bytes.substr(at + 1, end - at - 1));
    }
  }
  return std::make_unique<FileZone>(std::move(name), std::move(times), std::move(offsets),
                                    typeOffsets.front(), rule);
}

}  // namespace heliotab::zones
