// A draw target that writes each operation as SVG elements instead of pixels; see metafile_svg.h
// for the mapping.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "gdi/draw_target.h"

namespace win::metafile {

class SvgTarget final : public gdi::DrawTarget {
  public:
    SvgTarget(int width, int height);

    void Draw(gdi::DrawOp&& op) override;
    bool ContinueLine(COLORREF color, const RECT& clip, POINT from, POINT to) override;
    gdi::SurfaceRef Pixels() override { return {}; }
    gdi::DeviceCaps Caps() const override;
    SIZE Extent() const override { return {width, height}; }

    // The size the document asks to be shown at, in hundredths of a millimetre; without one it
    // is shown at one pixel a unit.
    void SetPhysicalSize(SIZE hundredthsOfMm) { physical = hundredthsOfMm; }
    // The whole document.
    std::string Document();

  private:
    // A run of one-pixel solid segments not yet written, each starting where the last ended.
    struct OpenLine {
        COLORREF color = 0;
        RECT clip{};
        std::vector<POINT> points;
    };

    void FlushLine();
    // The attribute that clips to the rectangle, empty when it covers the picture.
    std::string ClipAttribute(const RECT& clip);
    // The fill attribute of a paint ("none" when it paints nothing).
    std::string Fill(const gdi::PaintSpec& paint);
    std::string Stroke(const gdi::PenSpec& pen);

    void Box(const RECT& box, const gdi::PaintSpec& paint, const std::string& clip);
    void Rectangle(const gdi::DrawOp& op, const std::string& clip);
    void Ellipse(const gdi::DrawOp& op, const std::string& clip);
    void Figure(const gdi::DrawOp& op, const std::string& clip);
    void Text(const gdi::DrawOp& op, const std::string& clip);
    void Blit(const gdi::DrawOp& op, const std::string& clip);

    int width;
    int height;
    SIZE physical{0, 0};
    std::string body;
    std::string defs;
    OpenLine line;
    std::map<std::tuple<LONG, LONG, LONG, LONG>, int> clipIds;
    std::map<const cairo_surface_t*, int> patternIds;
};

}  // namespace win::metafile
