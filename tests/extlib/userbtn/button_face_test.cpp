// Owner-drawn buttons in every state, drawn on a real bitmap and read back pixel by pixel.
#include <gtest/gtest.h>

#include "extlib/userbtn/button_face.h"
#include "win/gdi.h"
#include "win/user.h"

namespace {

using namespace win;
using userbtn::ButtonFace;
using userbtn::ButtonState;

constexpr int kWidth = 80;
constexpr int kHeight = 30;

class ButtonPicture : public testing::Test {
  protected:
    // The members are initialised in declaration order, so the DC exists before the bitmap is
    // selected into it. The object it held before is kept for the destructor.
    ButtonPicture()
        : dc(CreateCompatibleDC(nullptr)), bitmap(CreateBitmap(kWidth, kHeight, 1, 32, nullptr)) {
        original = SelectObject(dc, bitmap);
    }
    ~ButtonPicture() override {
        // A bitmap cannot be deleted properly while a DC has it selected, so the original object
        // goes back in first.
        SelectObject(dc, original);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }

    // The rectangle starts at 0, 0 and fills the bitmap, so the coordinates passed to At are also
    // positions within the button.
    void Draw(int id, const char* text, ButtonState state) {
        ButtonFace face;
        face.dc = dc;
        face.rect = {0, 0, kWidth, kHeight};
        face.id = id;
        face.text = text;
        face.state = state;
        userbtn::DrawButtonFace(face);
    }

    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }

    // Leaves out a margin of three pixels on every side, so the edge lines, which share colours
    // such as kHighlight, do not add to the count. It looks at x 3 to 76 and y 3 to 26.
    int CountInside(COLORREF colour) const {
        int count = 0;
        for (int y = 3; y < kHeight - 3; ++y) {
            for (int x = 3; x < kWidth - 3; ++x) {
                count += At(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }

    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ original = nullptr;
};

// The expected colours are asked of the system and not written as numbers, so the tests hold under
// whatever colour scheme is in force.
const COLORREF kHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
const COLORREF kShadow = GetSysColor(COLOR_BTNSHADOW);
const COLORREF kDark = GetSysColor(COLOR_3DDKSHADOW);
const COLORREF kLight = GetSysColor(COLOR_3DLIGHT);
const COLORREF kFace = GetSysColor(COLOR_BTNFACE);
const COLORREF kText = GetSysColor(COLOR_BTNTEXT);
const COLORREF kGrey = GetSysColor(COLOR_GRAYTEXT);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kRed = RGB(192, 0, 0);

TEST_F(ButtonPicture, AnUpButtonIsRaised) {
    Draw(3, "Apply", {});
    EXPECT_EQ(At(0, 0), kHighlight);
    // The left line is sampled one pixel above the bottom corner. At the top right corner, where
    // the light and dark edges meet, the dark one is expected to win.
    EXPECT_EQ(At(0, kHeight - 2), kHighlight);
    EXPECT_EQ(At(kWidth - 1, kHeight - 1), kDark);
    EXPECT_EQ(At(kWidth - 1, 0), kDark);
    // The second ring of the bevel, one pixel in: the lighter face shade at the top left, the
    // shadow at the bottom right.
    EXPECT_EQ(At(1, 1), kLight);
    EXPECT_EQ(At(kWidth - 2, kHeight - 2), kShadow);
    EXPECT_EQ(At(3, 3), kFace);
    EXPECT_GT(CountInside(kText), 10);                      // the text
    EXPECT_EQ(CountInside(kGreen) + CountInside(kRed), 0);  // no picture for this id
}

TEST_F(ButtonPicture, APressedButtonIsSunkenWithItsContentMoved) {
    Draw(3, "Apply", {.pressed = true});
    // Pressed, the same shadow line is expected at both opposite corners, and one pixel further in
    // there is already plain face, with no second ring.
    EXPECT_EQ(At(0, 0), kShadow);
    EXPECT_EQ(At(kWidth - 1, kHeight - 1), kShadow);
    EXPECT_EQ(At(1, 1), kFace);
    EXPECT_EQ(At(kWidth - 2, kHeight - 2), kFace);
    EXPECT_GT(CountInside(kText), 10);
}

TEST_F(ButtonPicture, AFocusedButtonHasADarkFrameAndADottedFocusRectangle) {
    Draw(3, "Apply", {.focused = true});
    EXPECT_EQ(At(0, 0), kDark);
    EXPECT_EQ(At(kWidth - 1, kHeight - 1), kDark);
    // The dark frame takes the outermost pixels and pushes the bevel in by one: the highlight that
    // an unfocused button has at 0, 0 is now at 1, 1.
    EXPECT_EQ(At(1, 1), kHighlight);
    int dots = 0;
    const int focusTop = 5;
    for (int x = 6; x < kWidth - 6; ++x) {
        dots += At(x, focusTop) == kText ? 1 : 0;
    }
    // The scan covers x 6 to 73, which is 68 pixels. More than 17 and fewer than 51 must have the
    // text colour; a solid line would give 68 and a missing one 0.
    const int length = kWidth - 12;
    EXPECT_GT(dots, length / 4);
    EXPECT_LT(dots, length * 3 / 4);  // dotted, not solid
}

TEST_F(ButtonPicture, ADisabledButtonShowsGreyEmbossedTextOnly) {
    // Id 1 has a green check mark when enabled, so the zero count of green below shows that the
    // disabled state suppresses the picture.
    Draw(1, "OK", {.disabled = true});
    EXPECT_EQ(At(0, 0), kHighlight);
    EXPECT_EQ(CountInside(kText), 0);
    EXPECT_EQ(CountInside(kGreen), 0);
    EXPECT_GT(CountInside(kGrey), 10);
    EXPECT_GT(CountInside(kHighlight), 5);  // the emboss
}

struct PictureCase {
    int id;
    COLORREF colour;
    COLORREF other;
};

TEST_F(ButtonPicture, OkAndYesCarryACheckMarkCancelAndNoACrossBesideTheText) {
    // The standard ids are IDOK 1, IDCANCEL 2, IDYES 6 and IDNO 7. Each row also names the colour
    // of the other picture, so a button showing both would fail.
    const PictureCase cases[] = {{1, kGreen, kRed},
                                 {6, kGreen, kRed},
                                 {999, kGreen, kRed},
                                 {2, kRed, kGreen},
                                 {7, kRed, kGreen}};
    for (const PictureCase& c : cases) {
        // All cases draw on the same bitmap, so the face has to cover what was there before: green
        // left over from id 999 would fail the case for id 2.
        Draw(c.id, "Text", {});
        EXPECT_GT(CountInside(c.colour), 5) << c.id;
        EXPECT_EQ(CountInside(c.other), 0) << c.id;
        // The picture comes first, left of the text.
        int firstPicture = kWidth;
        // kWidth, one past the last column, means not found. A picture that never appears leaves
        // 80, which is not less than any text position.
        int firstText = kWidth;
        // Columns are the outer loop, so the first hit of a colour lies in its leftmost column.
        for (int x = 0; x < kWidth; ++x) {
            for (int y = 3; y < kHeight - 3; ++y) {
                if (At(x, y) == c.colour && firstPicture == kWidth) {
                    firstPicture = x;
                }
                if (At(x, y) == kText && firstText == kWidth) {
                    firstText = x;
                }
            }
        }
        EXPECT_LT(firstPicture, firstText) << c.id;
    }
}

TEST_F(ButtonPicture, AnEmptyRectangleDrawsNothing) {
    const RECT all{0, 0, kWidth, kHeight};
    // White marks the untouched pixels, so anything drawn at the sampled point would show.
    FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ButtonFace face;
    face.dc = dc;
    // Left and right are both 10, which makes the width zero although the height is 10.
    face.rect = {10, 10, 10, 20};
    userbtn::DrawButtonFace(face);
    EXPECT_EQ(At(10, 10), RGB(255, 255, 255));
}

}  // namespace
