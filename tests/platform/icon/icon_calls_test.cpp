// Icons and bitmaps from the program's own resources and the platform's stock, drawn with their
// transparency.
#include <gtest/gtest.h>

#include "resource/module_registry.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "win/startup.h"
#include "win/user.h"

namespace {

using namespace win;

// The program's resources are registered once for the whole suite, while each test gets its own
// device and bitmap, so nothing drawn in one test shows up in another.
class IconCalls : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        program = resource::RegisterModuleResources(QuorvelModuleResources(),
                                                    resource::ModuleRole::Program);
    }
    static void TearDownTestSuite() { resource::UnregisterModuleResources(program); }

    // A white 48 x 48 memory device.
    IconCalls() : dc(CreateCompatibleDC(nullptr)), bitmap(CreateCompatibleBitmap(dc, 48, 48)) {
        // The bitmap selected before is kept because a bitmap has to be out of the device before
        // it can be deleted. The destructor therefore selects it back first, then deletes the
        // bitmap, then the device.
        previous = SelectObject(dc, bitmap);
        const RECT all{0, 0, 48, 48};
        FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~IconCalls() override {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }

    static HINSTANCE program;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
};

HINSTANCE IconCalls::program = nullptr;

TEST_F(IconCalls, ProgramIconsLoadOnceAndMissingOnesFail) {
    const HICON icon = LoadIconA(program, MAKEINTRESOURCEA(1002));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconA(program, MAKEINTRESOURCEA(1002)), icon) << "loaded icons are shared";
    EXPECT_NE(LoadIconA(program, MAKEINTRESOURCEA(1003)), nullptr);
    EXPECT_EQ(LoadIconA(program, MAKEINTRESOURCEA(4242)), nullptr);
    EXPECT_EQ(LoadIconA(program, "NoSuchIcon"), nullptr);
    // A null module means the platform's stock icons, so a number that is valid in the program's
    // resources finds nothing here.
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(1002)), nullptr) << "not a stock icon";
    EXPECT_EQ(DestroyIcon(icon), TRUE);
    EXPECT_EQ(LoadIconA(program, MAKEINTRESOURCEA(1002)), icon) << "a shared icon stays";
}

TEST_F(IconCalls, EveryStockIconHasAPicture) {
    for (LPCSTR stock :
         {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK, IDI_WINLOGO}) {
        const HICON icon = LoadIconA(nullptr, stock);
        ASSERT_NE(icon, nullptr) << reinterpret_cast<UINT_PTR>(stock);
        const RECT all{0, 0, 48, 48};
        // White again for each icon, or pixels left by the one before would be counted as painted.
        FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_EQ(DrawIcon(dc, 8, 8, icon), TRUE);
        int painted = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                // An icon drawn at 8 covers 32 pixels, 8 to 39, on both axes. Pixels outside that
                // square have to stay white.
                const bool inside = x >= 8 && x < 40 && y >= 8 && y < 40;
                const bool white = GetPixel(dc, x, y) == RGB(255, 255, 255);
                painted += !white ? 1 : 0;
                ASSERT_TRUE(inside || white) << x << "," << y;
            }
        }
        // The threshold is about a tenth of the icon's 32 x 32 = 1024 pixels, enough to tell a
        // picture from a few stray dots.
        EXPECT_GT(painted, 100) << reinterpret_cast<UINT_PTR>(stock);
    }
}

TEST_F(IconCalls, DrawingKeepsWhatShowsThroughTheTransparentParts) {
    const HICON question = LoadIconA(nullptr, IDI_QUESTION);  // a disc: its corners are clear
    ASSERT_EQ(DrawIcon(dc, 8, 8, question), TRUE);
    EXPECT_EQ(GetPixel(dc, 8, 8), RGB(255, 255, 255));
    // The far corner of the icon is 8 + 32 - 1 = 39, still inside its square but clear.
    EXPECT_EQ(GetPixel(dc, 39, 39), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 12, 24), RGB(0, 0, 200)) << "the disc, left of the sign";
    EXPECT_EQ(GetPixel(dc, 41, 24), RGB(255, 255, 255)) << "nothing past the icon's 32 pixels";
}

TEST_F(IconCalls, SmallSizeDrawsInItsBox) {
    const HICON stop = LoadIconA(nullptr, IDI_HAND);
    ASSERT_EQ(DrawIconEx(dc, 0, 0, stop, 16, 16, 0, nullptr, DI_NORMAL), TRUE);
    EXPECT_EQ(GetPixel(dc, 2, 8), RGB(255, 0, 0));
    // Column 20 is past the 16-pixel box but would be inside the icon at its full 32 pixels, so a
    // call that ignored the size would be likely to colour it.
    EXPECT_EQ(GetPixel(dc, 20, 8), RGB(255, 255, 255));
}

TEST_F(IconCalls, CallsOnWhatIsNoIconFail) {
    EXPECT_EQ(DrawIcon(dc, 0, 0, nullptr), FALSE);
    // The handle is live but names a bitmap, so the call has to check the kind of object and not
    // just that the handle exists.
    EXPECT_EQ(DrawIcon(dc, 0, 0, reinterpret_cast<HICON>(bitmap)), FALSE);
    EXPECT_EQ(DrawIcon(nullptr, 0, 0, LoadIconA(nullptr, IDI_HAND)), FALSE);
    EXPECT_EQ(DestroyIcon(nullptr), FALSE);
    EXPECT_EQ(LoadIconA(program, nullptr), nullptr);
}

TEST_F(IconCalls, BackgroundBitmapLoadsAsAnEightByEightBitmap) {
    const HBITMAP back = LoadBitmapA(program, "MyBack");
    ASSERT_NE(back, nullptr);
    BITMAP info{};
    // On success GetObjectA returns the number of bytes it wrote, here the whole structure.
    ASSERT_EQ(GetObjectA(back, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 8);
    EXPECT_EQ(LoadBitmapA(program, "NoSuchBitmap"), nullptr);
    // Unlike a shared icon, a loaded bitmap belongs to the caller, who deletes it.
    EXPECT_EQ(DeleteObject(back), TRUE);
}

}  // namespace
