// One resource as the compiler has made it, ready to be written into the module's table.
#pragma once

#include <string>
#include <vector>

#include "win/base.h"

namespace win::rc {

// A type or name: a number, or a text (names are kept in capitals, as the original compiler
// kept them; lookups ignore case anyway).
struct ResourceId {
    bool isName = false;
    WORD number = 0;
    std::string name;

    bool operator==(const ResourceId& other) const {
        return isName == other.isName && (isName ? name == other.name : number == other.number);
    }
    std::string Describe() const { return isName ? name : std::to_string(number); }
};

struct CompiledResource {
    ResourceId type;
    ResourceId name;
    WORD language = 0;
    std::vector<BYTE> bytes;
};

}  // namespace win::rc
