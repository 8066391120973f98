// Where a scroll bar's position or a knob's value goes for a scroll code. Line and page steps
// never carry it out of the range. The knob's codes run the other way round: its codes 0 and 2
// raise the value, where the scroll bar's codes 0 and 2 lower the position.
#pragma once

namespace toolkit {

enum class ScrollSense { ScrollBar, Knob };

struct ScrollRange {
    int minimum;
    int maximum;
};

struct ScrollSteps {
    int line;
    int page;
};

// given is the position that codes 4 and 5 (thumb position, thumb tracking) carry; codes 6 and 7
// go to the minimum and the maximum; any other code leaves current as it is.
int NextScrollPosition(ScrollSense sense, int code, int current, int given, ScrollRange range,
                       ScrollSteps steps);

}  // namespace toolkit
