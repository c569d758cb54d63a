#pragma once

#include "tools/resourcescript.h"

#include <string>
#include <vector>

// UTF-16 of UTF-8 text, characters beyond the first 65536 as surrogate pairs.
// Throws ScriptError when the text ends inside a character.
std::u16string Utf16(const std::string& utf8);

// A VERSIONINFO in the binary version-information format: the root block
// VS_VERSION_INFO with the fixed part as its value, then one block for each
// BLOCK and VALUE, each starting on a 4-byte boundary. A block's length word
// counts its header, key, value and children, without the padding after its
// last child; a text value's length counts its characters with the
// terminating zero, a binary value's its bytes. Throws ScriptError when a
// block is longer than its 16-bit length can say.
std::vector<unsigned char> WriteVersionBlock(const VersionResource& version);
