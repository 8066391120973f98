// The meter's scale as its window text describes it: the unit, then the labels of the eleven
// marks from the bottom to the top of the scale, with ';' between the fields and an empty field
// for a mark without label ("µA;0;;;;;1000;;;;;2000", µ being the byte 0xB5). Missing fields are
// empty; fields beyond the eleventh label are ignored; each field is cut to its room.
#pragma once

#include <array>

namespace anamtr {

struct ScaleDescription {
    static constexpr int kMarkCount = 11;
    static constexpr int kFieldSize = 16;

    char unit[kFieldSize]{};
    std::array<std::array<char, kFieldSize>, kMarkCount> labels{};
};

ScaleDescription ParseScaleDescription(const char* text);

// The numbers of the first and the last label, when both are plain integers: the range the
// scale was written for, used until the owner sends one.
bool ScaleLabelRange(const ScaleDescription& scale, int& minimum, int& maximum);

}  // namespace anamtr
