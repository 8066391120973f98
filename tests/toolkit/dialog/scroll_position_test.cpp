// Scroll bar and knob arithmetic, at the ends of the range above all.
#include <gtest/gtest.h>

#include "toolkit/dialog/scroll_position.h"

namespace {

using toolkit::NextScrollPosition;
using toolkit::ScrollSense;

struct StepCase {
    ScrollSense sense;
    int code;
    int current;
    int given;
    int expected;
};

TEST(ScrollPosition, LineAndPageStepsStopAtTheEndsAndTheKnobRunsTheOtherWay) {
    constexpr ScrollSense kBar = ScrollSense::ScrollBar;
    constexpr ScrollSense kKnob = ScrollSense::Knob;
    const StepCase bar[] = {
        {kBar, 3, 95, 0, 100},                          // page down near the end
        {kBar, 2, 95, 0, 85},                           // page up
        {kBar, 0, 0, 0, 0},                             // line up at the start stays
        {kBar, 1, 100, 0, 100},                         // line down at the end stays
        {kBar, 1, 40, 0, 41},   {kBar, 5, 95, 40, 40},  // thumb tracking
        {kBar, 4, 95, 7, 7},                            // thumb position
        {kBar, 6, 50, 0, 0},    {kBar, 7, 50, 0, 100}, {kBar, 8, 50, 0, 50},  // end of scroll
        {kBar, -1, 50, 0, 50},
    };
    for (const StepCase& c : bar) {
        EXPECT_EQ(NextScrollPosition(c.sense, c.code, c.current, c.given, {0, 100}, {1, 10}),
                  c.expected)
            << "bar code " << c.code << " at " << c.current;
    }
    const StepCase knob[] = {
        {kKnob, 0, 48, 0, 49},    // code 0 raises by a line
        {kKnob, 2, 48, 0, 50},    // code 2 raises by a page, held at the maximum
        {kKnob, 1, -50, 0, -50},  // code 1 lowers, held at the minimum
        {kKnob, 3, -45, 0, -50}, {kKnob, 5, 0, -20, -20}, {kKnob, 6, 0, 0, -50},
        {kKnob, 7, 0, 0, 50},    {kKnob, 9, 12, 0, 12},
    };
    for (const StepCase& c : knob) {
        EXPECT_EQ(NextScrollPosition(c.sense, c.code, c.current, c.given, {-50, 50}, {1, 10}),
                  c.expected)
            << "knob code " << c.code << " at " << c.current;
    }
}

}  // namespace
