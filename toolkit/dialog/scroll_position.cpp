#include "toolkit/dialog/scroll_position.h"

#include <algorithm>

namespace toolkit {

namespace {

int Lowered(int current, int step, const ScrollRange& range) {
    return current - std::min(step, current - range.minimum);
}

int Raised(int current, int step, const ScrollRange& range) {
    return current + std::min(step, range.maximum - current);
}

}  // namespace

int NextScrollPosition(ScrollSense sense, int code, int current, int given, ScrollRange range,
                       ScrollSteps steps) {
    // Codes 0 and 1 step by a line, 2 and 3 by a page; the even code lowers a scroll bar and
    // raises a knob.
    const bool lineOrPage = code >= 0 && code <= 3;
    if (lineOrPage) {
        const int step = code < 2 ? steps.line : steps.page;
        const bool even = code % 2 == 0;
        const bool raise = sense == ScrollSense::Knob ? even : !even;
        return raise ? Raised(current, step, range) : Lowered(current, step, range);
    }
    switch (code) {
        case 4:
        case 5:
            return given;
        case 6:
            return range.minimum;
        case 7:
            return range.maximum;
        default:
            return current;
    }
}

}  // namespace toolkit
