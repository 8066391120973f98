// Reading the meter's scale description.
#include <gtest/gtest.h>

#include <string>

#include "extlib/anamtr/meter_face.h"
#include "extlib/anamtr/scale_description.h"

namespace {

using anamtr::ParseScaleDescription;
using anamtr::ScaleDescription;

// Returns a std::string so that EXPECT_EQ compares characters and not pointers. The mark is not
// checked here, so callers pass 0 to kMarkCount - 1.
std::string Label(const ScaleDescription& scale, int mark) {
    return scale.labels[static_cast<std::size_t>(mark)].data();
}

TEST(ScaleDescription, TheUnitThenElevenLabelsWithEmptyFieldsForUnlabelledMarks) {
    // The literal is split after \xB5 because a hex escape takes in every hex digit that follows
    // it, and the A of the unit is one.
    const ScaleDescription scale = ParseScaleDescription(
        "\xB5"
        "A;0;;20;;40;;60;;80;;100");
    EXPECT_STREQ(scale.unit,
                 "\xB5"
                 "A");
    // The index is the mark: two semicolons in a row give an empty label, so the odd marks stay
    // blank.
    const char* expected[] = {"0", "", "20", "", "40", "", "60", "", "80", "", "100"};
    for (int mark = 0; mark < ScaleDescription::kMarkCount; ++mark) {
        EXPECT_EQ(Label(scale, mark), expected[mark]) << mark;
    }
    // Starting both at -1 shows that the call wrote them, since neither 0 nor 100 can be left
    // over.
    int low = -1;
    int high = -1;
    EXPECT_TRUE(anamtr::ScaleLabelRange(scale, low, high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
}

TEST(ScaleDescription, ShortLongAndOversizedDescriptionsStayInTheirFields) {
    // After the unit, "1" is label 0 and "2" is label 1. Marks 2 to 10 get no text, and with such
    // a gap no range is reported.
    const ScaleDescription shortOne = ParseScaleDescription("V;1;2");
    EXPECT_STREQ(shortOne.unit, "V");
    EXPECT_EQ(Label(shortOne, 1), "2");
    EXPECT_EQ(Label(shortOne, 10), "");
    int low = 0;
    int high = 0;
    EXPECT_FALSE(anamtr::ScaleLabelRange(shortOne, low, high));

    // Thirteen labels for eleven marks: label 10 must still read "10", so the surplus "11" and
    // "12" neither overwrite it nor run on.
    const ScaleDescription longOne = ParseScaleDescription("u;0;1;2;3;4;5;6;7;8;9;10;11;12");
    EXPECT_EQ(Label(longOne, 10), "10");

    // A field keeps kFieldSize - 1 characters and its terminator. The rest is skipped up to the
    // semicolon, so label 0 starts with the second run.
    const std::string huge(100, 'W');
    const ScaleDescription cut = ParseScaleDescription((huge + ";" + huge).c_str());
    EXPECT_EQ(std::string(cut.unit), huge.substr(0, ScaleDescription::kFieldSize - 1));
    EXPECT_EQ(Label(cut, 0), huge.substr(0, ScaleDescription::kFieldSize - 1));

    const ScaleDescription none = ParseScaleDescription(nullptr);
    EXPECT_STREQ(none.unit, "");
}

struct PositionCase {
    anamtr::MeterReading reading;
    double fraction;
    anamtr::RangeState state;
};

TEST(NeedlePosition, ValuesOutsideTheRangeStopAtTheEnds) {
    using anamtr::RangeState;
    // Each reading is low end, high end, value: 1000 in 0 to 2000 gives 0.5. The ends themselves
    // still count as Within; 2001 and -1 are the first values outside.
    const PositionCase cases[] = {
        {{0, 2000, 1000}, 0.5, RangeState::Within},
        {{0, 2000, 0}, 0.0, RangeState::Within},
        {{0, 2000, 2000}, 1.0, RangeState::Within},
        {{0, 2000, 2001}, 1.0, RangeState::Over},
        {{0, 2000, -1}, 0.0, RangeState::Under},
        {{0, 10, INT32_MAX}, 1.0, RangeState::Over},
        {{-50, 50, INT32_MIN}, 0.0, RangeState::Under},
        {{100, 100, 100}, 0.0, RangeState::Within},  // an empty range holds the needle down
    };
    for (const PositionCase& c : cases) {
        const anamtr::NeedlePosition position = anamtr::PositionOf(c.reading);
        EXPECT_DOUBLE_EQ(position.fraction, c.fraction) << c.reading.value;
        EXPECT_EQ(position.state, c.state) << c.reading.value;
    }
}

}  // namespace
