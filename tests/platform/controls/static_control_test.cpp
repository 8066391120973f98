// Statics: texts repainting alone, the frame and rectangle kinds, colours from the parent,
// mnemonics, icons from the resources, and the mouse passing through.
#include <optional>

#include "control_fixture.h"
#include "resource/module_registry.h"
#include "resource/resource_images.h"
#include "resource/resource_table.h"
#include "win/startup.h"

namespace controls_test {

namespace {

using harness::Answer;
using harness::CodesAmong;

// Tests compare these shades exactly. kFace is the background a text static fills itself with when
// the parent answers no colour message; kWhite is the parent's own background, seen where a static
// paints nothing.
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Counts the pixels of the window's top left width by height area whose red part is under 100.
// Only red is looked at, so black text counts, while the grey face (192) and white (255) do not. A
// height of 0 gives 0, which lets callers subtract two calls to get a single row.
int DarkPixels(HWND window, int width, int height) {
    int dark = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            dark += GetRValue(harness::Session::PixelAt(window, POINT{x, y})) < 100 ? 1 : 0;
        }
    }
    return dark;
}

TEST_F(ControlTest, ANewTextRepaintsTheStaticAloneAndNoSibling) {
    const HWND sibling =
        harness::MakeLogWindow("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 60, 60}, parent, 7);
    const HWND label = Make("Static", "", SS_LEFT, {100, 10, 200, 30});
    Pump();
    // The empty label has to start without dark pixels, or the count after the new text would
    // prove nothing.
    EXPECT_EQ(DarkPixels(label, 100, 20), 0);
    // Making the windows has already logged paint messages; without this the two emptiness checks
    // below would see those.
    Clear();
    SetWindowTextA(label, "Quorvel");
    Pump();
    EXPECT_TRUE(CodesAmong(parent, {WM_PAINT}).empty());
    // The sibling ends at x 60 and the label starts at x 100, so a paint here could only come from
    // invalidating more than the label.
    EXPECT_TRUE(CodesAmong(sibling, {WM_PAINT}).empty());
    EXPECT_GT(DarkPixels(label, 100, 20), 20);
    EXPECT_EQ(harness::Session::TextOf(label), "Quorvel");
}

TEST_F(ControlTest, AnEmptySimpleStaticLeavesWhatLiesBeneathButATextStaticFillsItself) {
    const HWND simple = Make("Static", "", SS_SIMPLE, {10, 10, 50, 30}, 1000);
    const HWND left = Make("Static", "", SS_LEFT, {60, 10, 100, 30});
    Pump();
    // With no text to draw, the simple static paints nothing and the parent's white stays; the
    // left-aligned one fills its whole rectangle even when its text is empty.
    EXPECT_EQ(Pixel(simple, 5, 5), kWhite);
    EXPECT_EQ(Pixel(left, 5, 5), kFace);
}

TEST_F(ControlTest, RectanglesAndFramesTakeTheirColours) {
    // A frame leaves its inside to what lies beneath.
    constexpr COLORREF kBeneath = CLR_INVALID;
    // One kind of shape with the colour expected at its corner and at its middle; kBeneath as the
    // inside means the parent must show through.
    struct Case {
        DWORD style;
        COLORREF edge;
        COLORREF inside;
    };
    const Case cases[] = {
        {SS_BLACKRECT, kBlack, kBlack},
        {SS_GRAYRECT, RGB(128, 128, 128), RGB(128, 128, 128)},
        {SS_WHITERECT, kWhite, kWhite},
        {SS_BLACKFRAME, kBlack, kBeneath},
        {SS_GRAYFRAME, RGB(128, 128, 128), kBeneath},
        {SS_ETCHEDFRAME, RGB(128, 128, 128), kBeneath},
    };
    // Red is none of the shapes' colours, so a red pixel can only be the parent's background.
    const COLORREF red = RGB(255, 0, 0);
    const HBRUSH redBrush = CreateSolidBrush(red);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.style);
        SetClassLongPtrA(parent, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(redBrush));
        // Changing the class brush repaints nothing by itself; the parent has to be invalidated
        // with erasing on for the red to appear.
        InvalidateRect(parent, nullptr, TRUE);
        const HWND shape = Make("Static", "", test.style, {10, 10, 50, 40});
        Pump();
        EXPECT_EQ(Pixel(parent, 5, 5), red);
        EXPECT_EQ(Pixel(shape, 0, 0), test.edge);
        // The shape is 40 by 30, so (20, 15) is its middle, well inside any frame line.
        EXPECT_EQ(Pixel(shape, 20, 15), test.inside == kBeneath ? red : test.inside);
        DestroyWindow(shape);
    }
    // The brush belongs to the window class, not to this one window. It is put back before
    // redBrush is deleted, so that no later erase uses a dead handle.
    SetClassLongPtrA(parent, GCLP_HBRBACKGROUND,
                     reinterpret_cast<LONG_PTR>(GetStockObject(WHITE_BRUSH)));
    DeleteObject(redBrush);
}

TEST_F(ControlTest, AStaticPaintsInTheColoursItsParentGives) {
    const COLORREF green = RGB(0, 160, 0);
    const HBRUSH greenBrush = CreateSolidBrush(green);
    HWND asked = nullptr;
    Answer(parent, WM_CTLCOLORSTATIC, [&](HWND, WPARAM dc, LPARAM control) {
        // Notes which control the parent was asked about; the handler stores it while the label
        // paints during Pump.
        asked = reinterpret_cast<HWND>(control);
        SetBkColor(reinterpret_cast<HDC>(dc), green);
        SetTextColor(reinterpret_cast<HDC>(dc), RGB(255, 255, 0));
        // The returned brush fills the static's background, while the two colours set on the
        // device context govern the text drawn over it.
        return reinterpret_cast<LRESULT>(greenBrush);
    });
    const HWND label = Make("Static", "I", SS_LEFT, {10, 10, 60, 30});
    Pump();
    EXPECT_EQ(asked, label);
    // The label is 50 wide and holds a single narrow letter at its left, so x 45 shows background
    // alone.
    EXPECT_EQ(Pixel(label, 45, 10), green);
    bool yellow = false;
    // Looks for one pixel of the pure text colour near the letter. DarkPixels would not do here,
    // because the green background has a red part of 0 and would count as dark.
    for (int x = 0; x < 20 && !yellow; ++x) {
        for (int y = 0; y < 20 && !yellow; ++y) {
            yellow = Pixel(label, x, y) == RGB(255, 255, 0);
        }
    }
    EXPECT_TRUE(yellow);
    DestroyWindow(label);
    DeleteObject(greenBrush);
}

TEST_F(ControlTest, AnAmpersandUnderlinesTheNextLetterUnlessThePrefixIsOff) {
    // The same letter three ways, in boxes of equal size, so that dark pixels can be compared row
    // by row.
    const HWND plain = Make("Static", "H", SS_LEFT, {10, 10, 40, 30});
    const HWND mnemonic = Make("Static", "&H", SS_LEFT, {50, 10, 80, 30});
    const HWND noPrefix = Make("Static", "&H", SS_LEFT | SS_NOPREFIX, {90, 10, 120, 30});
    Pump();
    // The two differ only in rows below the letter, where the plain one has nothing.
    int differingRows = 0;
    for (int y = 0; y < 20; ++y) {
        // Row y is the count down to y + 1 less the count down to y: for y = 10, the dark pixels
        // of the first 11 rows minus those of the first 10.
        const int plainRow = DarkPixels(plain, 30, y + 1) - DarkPixels(plain, 30, y);
        const int markedRow = DarkPixels(mnemonic, 30, y + 1) - DarkPixels(mnemonic, 30, y);
        if (plainRow != markedRow) {
            ++differingRows;
            // Where the two differ, the plain letter must have no ink at all: the underline is
            // then an addition below the letter and not a change to its shape.
            EXPECT_EQ(plainRow, 0) << y;
            EXPECT_GT(markedRow, 5) << y;
        }
    }
    EXPECT_GE(differingRows, 1);
    // One or two differing rows is the allowed thickness of the underline.
    EXPECT_LE(differingRows, 2);
    EXPECT_GT(DarkPixels(noPrefix, 30, 20), DarkPixels(mnemonic, 30, 20));  // the '&' shows
}

TEST_F(ControlTest, AnIconStaticShowsItsResourceIconAtTheIconsSize) {
    const HINSTANCE program =
        resource::RegisterModuleResources(QuorvelModuleResources(), resource::ModuleRole::Program);
    // The icon decoded straight from the resource is the reference for both the size and the
    // pixels the control must show.
    const std::optional<resource::Image> image =
        resource::DecodeIconResource(program, MAKEINTRESOURCEA(1003), GetSystemMetrics(SM_CXICON));
    ASSERT_TRUE(image.has_value());
    // "#1003" as window text names the icon resource by number, and it is looked up in the
    // instance passed here. The 20 by 20 size is only a start: the control takes on the icon's own
    // size, as checked below.
    const HWND icon = CreateWindowExA(0, "Static", "#1003", WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10,
                                      20, 20, parent, nullptr, program, nullptr);
    Pump();
    RECT client{};
    GetClientRect(icon, &client);
    EXPECT_EQ(client.right, image->width);
    EXPECT_EQ(client.bottom, image->height);
    ASSERT_NE(SendMessageA(icon, STM_GETICON, 0, 0), 0);
    int compared = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const std::uint32_t argb = image->At(x, y);
            // Opaque pixels must come out unchanged, with the channels reordered: 0xFF102030
            // becomes RGB(0x10, 0x20, 0x30). Fully transparent ones show the face colour, and
            // partly transparent ones are not compared.
            if ((argb >> 24) == 0xFF) {
                ASSERT_EQ(Pixel(icon, x, y),
                          RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF))
                    << x << "," << y;
                ++compared;
            } else if ((argb >> 24) == 0) {
                ASSERT_EQ(Pixel(icon, x, y), kFace) << x << "," << y;
            }
        }
    }
    // Keeps the loop from passing on an image with hardly any opaque pixels.
    EXPECT_GT(compared, 100);
    // The static's own icon is freed when another takes its place, so nothing comes back.
    const HICON other = LoadIconA(program, MAKEINTRESOURCEA(1002));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(other), 0), 0);
    // This icon was handed in by the caller, so taking it away returns it instead of freeing it.
    EXPECT_EQ(SendMessageA(icon, STM_SETICON, 0, 0), reinterpret_cast<LRESULT>(other));
    EXPECT_TRUE(DestroyIcon(other));
    // DestroyIcon reports success on a shared icon but leaves it loaded, so loading it again gives
    // the same handle.
    EXPECT_EQ(LoadIconA(program, MAKEINTRESOURCEA(1002)), other) << "loaded icons are shared";
    resource::UnregisterModuleResources(program);
}

TEST_F(ControlTest, TheMouseGoesThroughAStaticUnlessItAsksToBeTold) {
    struct Case {
        DWORD style;
        bool parentHears;
    };
    // Without SS_NOTIFY a static answers hit tests as transparent and the click lands on the
    // parent beneath; with it, the static keeps the click.
    for (const Case test : {Case{SS_LEFT, true}, Case{SS_LEFT | SS_NOTIFY, false}}) {
        const HWND label = Make("Static", "x", test.style, {10, 10, 60, 30});
        Pump();
        Clear();
        harness::Session::Click(label, POINT{5, 5});
        Pump();
        EXPECT_EQ(CodesAmong(parent, {WM_LBUTTONDOWN}).size(), test.parentHears ? 1u : 0u);
        // Both cases use the same rectangle, so the first label has to go before the second is
        // clicked.
        DestroyWindow(label);
    }
}

}  // namespace

}  // namespace controls_test
