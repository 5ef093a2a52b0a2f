// Reading bytes from memory.
#include "console/byte_source.hpp"

namespace heliotab::console {

int MemoryByteSource::next() {
  return position < bytes.size() ? counted(static_cast<unsigned char>(bytes[position++])) : -1;
}

}  // namespace heliotab::console
