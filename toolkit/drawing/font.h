// One GDI font with its full description, so that it can be made again with another height,
// pitch or angle. The object holds exactly one font at any time.
#pragma once

#include "toolkit/core/toolkit_object.h"
#include "win/gdi.h"

namespace toolkit {

class DrawingDevice;

class Font : public ToolkitObject {
  public:
    static constexpr int kFaceNameLength = 40;

    // The face at the default size, ANSI characters; a face name longer than the description's
    // 31 characters is cut there.
    explicit Font(const char* faceName);
    Font(const char* faceName, int characterSet);
    // The fixed system font, "FixedSys" at height 9 with OEM characters.
    Font();
    ~Font() override;

    // height is in the logical units of the device the font will be drawn on; a positive value
    // asks for that cell height. The width goes back to the default.
    void SetHeight(int height, DrawingDevice& device);
    // Fixed pitch when fixed is non-zero, variable otherwise.
    void SetPitch(int fixed);
    // Turns the baseline, in tenths of a degree counter-clockwise.
    void SetAngle(int angle);

    win::HFONT GetHandle() const { return fontHandle; }
    const win::LOGFONTA& Description() const { return logFont; }
    // The face name as given, up to kFaceNameLength characters.
    const char* FaceName() const { return faceName; }

  private:
    void Recreate();

    win::LOGFONTA logFont{};
    win::HFONT fontHandle = nullptr;
    char faceName[kFaceNameLength + 1]{};
};

}  // namespace toolkit
