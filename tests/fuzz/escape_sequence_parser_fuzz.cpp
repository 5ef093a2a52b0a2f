// Fuzzes the escape-sequence parser over arbitrary bytes with simulated time. The data is a list of
// (event, value) byte pairs: an even event feeds the value as a byte, an odd one lets the value
// in milliseconds pass, and every third odd one takes the keys ready so far. The input ends after
// the last pair.
#include <cstdint>
#include <vector>

#include "console/escape_sequence_parser.hpp"
#include "console/key.hpp"
#include "fuzz_console.hpp"

namespace {

using namespace heliotab;
using console::EscapeSequenceParser;

// Each part as a number: a byte as itself, a whole sequence as 256.
constexpr int kSequence = 256;

void takeKeys(EscapeSequenceParser& decoder, std::vector<int>& keys) {
  while (decoder.hasPart()) {
    const EscapeSequenceParser::Part part = decoder.takePart();
    fuzz::require(!part.sequence || part.byte == 0, "a sequence carries a byte");
    keys.push_back(part.sequence ? kSequence : part.byte);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EscapeSequenceParser decoder;
  // The same bytes with only the pauses long enough to complete a lone ESC: a pause shorter
  // than that must not change the keys.
  EscapeSequenceParser untimed;
  std::vector<int> keys;
  std::vector<int> untimedKeys;
  std::vector<std::uint8_t> fed;
  bool escapeFed = false;
  int pauses = 0;

  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const std::uint8_t event = data[i];
    const std::uint8_t value = data[i + 1];
    if (event % 2 == 0) {
      decoder.feed(value);
      untimed.feed(value);
      fed.push_back(value);
      escapeFed = escapeFed || value == console::kEscape;
      continue;
    }
    const int milliseconds = value;
    decoder.elapsed(milliseconds);
    if (milliseconds >= console::kLoneEscapeMs) {
      untimed.elapsed(milliseconds);
      fuzz::require(!decoder.inSequence(), "a sequence is still open after a long pause");
    }
    if (++pauses % 3 == 0) {
      takeKeys(decoder, keys);
    }
  }
  decoder.endOfInput();
  untimed.endOfInput();
  fuzz::require(!decoder.inSequence(), "a sequence is still open at the end of input");
  takeKeys(decoder, keys);
  takeKeys(untimed, untimedKeys);

  fuzz::require(keys == untimedKeys, "a pause shorter than a lone ESC changed the keys");
  fuzz::require(keys.size() <= fed.size(), "more keys than bytes");
  if (!escapeFed) {
    fuzz::require(keys == std::vector<int>(fed.begin(), fed.end()),
                  "without ESC the keys are not the bytes themselves");
  }
  if (!fed.empty()) {
    fuzz::require(!keys.empty(), "bytes were fed and no key came");
  }
  return 0;
}
