// The one place where input bytes, and the time they came, become the keys the program reads: a
// character as its code page 437 code (a UTF-8 character put together from its bytes when the
// input is UTF-8), a control byte as itself, a whole escape sequence (as the escape-sequence
// parser finds it) as one key without a character, and an ESC that nothing follows within 50 ms
// as ESC itself. Pure: bytes and times in, keys out. Every back end that receives bytes (a raw
// terminal, a pipe, a file) hands them to one of these, so that typed and piped input become the
// same keys.
#pragma once

#include <cstdint>
#include <deque>

#include "console/escape_sequence_parser.hpp"
#include "console/key.hpp"

namespace heliotab::console {

class KeyAssembler {
 public:
  // Bytes of 0x80 and above are UTF-8 when `utf8`; otherwise they are characters without a
  // glyph, as in any codeset the program cannot read.
  explicit KeyAssembler(bool utf8) : utf8(utf8) {}

  // One byte that came at `nowMs` (milliseconds on a clock that never goes back).
  void feed(std::uint8_t byte, std::int64_t nowMs);
  // The time is `nowMs`: an ESC or a sequence left unfinished for 50 ms is complete.
  void elapsed(std::int64_t nowMs);
  // No more bytes will come: what is unfinished is complete, and then the input has ended.
  void endOfInput();

  // The next complete key, or false when none is ready yet. After the end of input and its last
  // key, every call gives kEnd.
  bool take(Key& key);
  // How many milliseconds from `nowMs` an unfinished sequence completes by itself, or -1 when
  // nothing is unfinished (a wait need not end early for it).
  int msUntilComplete(std::int64_t nowMs) const;

 private:
  void assemble(EscapeSequenceParser::Part part);

  bool utf8;
  EscapeSequenceParser parser;
  std::deque<Key> keys;
  // A UTF-8 character being put together: the bytes still to come and the bits so far.
  int pending = 0;
  char32_t codePoint = 0;
  std::int64_t lastByteMs = 0;
  bool ended = false;
};

}  // namespace heliotab::console
