#include <gtest/gtest.h>

#include "display/headless_display.h"
#include "win/user.h"

namespace {

using win::display::Headless;

TEST(HeadlessDisplay, RecordsEachBeepWithItsType) {
    Headless().ForgetBells();
    EXPECT_EQ(win::MessageBeep(win::MB_OK), win::TRUE);
    EXPECT_EQ(win::MessageBeep(win::MB_ICONQUESTION), win::TRUE);
    EXPECT_EQ(Headless().Bells(), (std::vector<win::UINT>{win::MB_OK, win::MB_ICONQUESTION}));
}

}  // namespace
