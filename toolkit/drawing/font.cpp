/*
 * Keeps a font description and the one GDI font made from it. The setters change the description
 * and then recreate the font, so earlier settings carry over.
 */
#include "toolkit/drawing/font.h"

#include <algorithm>
#include <cstring>

namespace toolkit {

namespace {

void CopyCut(char* destination, std::size_t room, const char* source) {
    // One byte is kept for the terminator: a 32-byte field takes 31 characters. A null source
    // gives an empty name.
    const std::size_t length = source != nullptr ? std::min(std::strlen(source), room - 1) : 0;
    if (length > 0) {
        std::memcpy(destination, source, length);
    }
    destination[length] = '\0';
}

// The family bits of the pitch-and-family byte that SetPitch writes along with the pitch.
constexpr win::BYTE kPitchFamilyBits = 0xF0;

}  // namespace

Font::Font(const char* name) : Font(name, win::ANSI_CHARSET) {}

Font::Font(const char* name, int characterSet) : ToolkitObject(KindFont) {
    CopyCut(faceName, sizeof faceName, name);
    CopyCut(logFont.lfFaceName, sizeof logFont.lfFaceName, name);
    logFont.lfCharSet = static_cast<win::BYTE>(characterSet & 0xFF);
    fontHandle = win::CreateFontIndirectA(&logFont);
}

Font::Font() : ToolkitObject(KindFont) {
    logFont.lfHeight = 9;
    logFont.lfCharSet = win::OEM_CHARSET;
    logFont.lfPitchAndFamily = win::FIXED_PITCH | win::FF_MODERN;
    CopyCut(logFont.lfFaceName, sizeof logFont.lfFaceName, "FixedSys");
    fontHandle = win::CreateFontIndirectA(&logFont);
}

Font::~Font() {
    win::DeleteObject(fontHandle);
}

void Font::SetHeight(int height, [[maybe_unused]] DrawingDevice& device) {
    logFont.lfHeight = height;
    // Width 0 lets GDI choose a width that suits the new height.
    logFont.lfWidth = 0;
    Recreate();
}

void Font::SetPitch(int fixed) {
    // Replaces the whole byte, so a family set earlier is lost.
    logFont.lfPitchAndFamily =
        kPitchFamilyBits | (fixed != 0 ? win::FIXED_PITCH : win::VARIABLE_PITCH);
    Recreate();
}

void Font::SetAngle(int angle) {
    // Both angles are set alike, as GDI's default graphics mode expects; 900 makes text run
    // upwards.
    logFont.lfEscapement = angle;
    logFont.lfOrientation = angle;
    Recreate();
}

// The old font goes first, so that the object never holds two.
void Font::Recreate() {
    win::DeleteObject(fontHandle);
    // The handle changes here: a device that had this font selected must select it again to draw
    // with the new one.
    fontHandle = win::CreateFontIndirectA(&logFont);
}

}  // namespace toolkit
