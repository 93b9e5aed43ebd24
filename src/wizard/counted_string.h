#pragma once
// Strings in the option files: a length prefix, then that many single-byte characters with no
// terminator. The prefix is one byte below 0xFF; else 0xFF and a 16-bit length below 0xFFFF; else
// 0xFF 0xFF 0xFF and a 32-bit length. Writers use the shortest form, readers take all three.
#include <string>

#include "base/bytes.h"

namespace gs {

void writeCountedString(ByteWriter& out, const std::string& text);
// False (text unchanged) when the data ends before the prefix or the characters it announces.
bool readCountedString(ByteReader& in, std::string& text);

}  // namespace gs
