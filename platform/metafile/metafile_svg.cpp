/*
 * Measures a metafile and renders it as SVG or PNG by replaying it. MetafileExtent and
 * MetafileToSvg each build a temporary device context around a draw target, play the records into
 * it and read the result from the target; MetafileToPng plays into a memory bitmap instead.
 * MetafileExtent prefers the window extent found by scanning the records and replays only when
 * there is none.
 */
#include "metafile/metafile_svg.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "gdi/bitmap_pixels.h"
#include "gdi/device_context.h"
#include "metafile/metafile_player.h"
#include "metafile/metafile_store.h"
#include "metafile/png_encoding.h"
#include "metafile/record_reader.h"
#include "metafile/svg_target.h"

namespace win::metafile {

namespace {

// A device as large as metafile coordinates reach that only notes where its drawing lands.
class BoundsTarget final : public gdi::DrawTarget {
  public:
    // The largest coordinate a signed 16-bit metafile value can hold.
    static constexpr LONG kReach = 32767;

    void Draw(gdi::DrawOp&& op) override { Include(gdi::BoundsOf(op)); }
    gdi::SurfaceRef Pixels() override { return {}; }
    gdi::DeviceCaps Caps() const override { return {}; }
    SIZE Extent() const override { return {kReach, kReach}; }

    SIZE Covered() const { return {right, bottom}; }

  private:
    // Empty bounds are skipped, so they cannot stretch the result. Boxes ending at (50, 20) and
    // (30, 40) together give 50 x 40.
    void Include(const RECT& bounds) {
        if (bounds.right > bounds.left && bounds.bottom > bounds.top) {
            right = std::max(right, bounds.right);
            bottom = std::max(bottom, bounds.bottom);
        }
    }

    // Starting from 0 measures the extent from the origin; drawing wholly left of or above it adds
    // nothing in that direction.
    LONG right = 0;
    LONG bottom = 0;
};

// The window extent the metafile sets for itself, the last one if it sets several; none when it
// sets none that is positive.
std::optional<SIZE> RecordedWindowExtent(std::span<const std::uint8_t> bytes) {
    const std::optional<Header> header = ReadHeader(bytes);
    if (!header) {
        return std::nullopt;
    }
    std::optional<SIZE> extent;
    RecordReader reader(bytes, *header);
    Record record;
    // The scan also stops at a malformed record, and an extent found before it still counts.
    while (reader.Next(record) == RecordReader::Step::Record) {
        if (record.function != function::kSetWindowExt) {
            continue;
        }
        ParameterReader in(record.parameters);
        // Height is stored before width, as MetafileRecorder::WindowExtent writes them.
        const LONG height = in.Int16();
        const LONG width = in.Int16();
        // A truncated, zero or negative extent is passed over and leaves an earlier valid one in
        // place.
        if (in.Ok() && width > 0 && height > 0) {
            extent = SIZE{width, height};
        }
    }
    return extent;
}

}  // namespace

SIZE MetafileExtent(HMETAFILE metafile) {
    const std::span<const std::uint8_t> bytes = MetafileBytes(metafile);
    if (bytes.empty()) {
        return {0, 0};
    }
    if (const std::optional<SIZE> recorded = RecordedWindowExtent(bytes)) {
        return *recorded;
    }
    auto owned = std::make_unique<BoundsTarget>();
    // The context takes ownership of the target below, so this reference is the way to reach it
    // afterwards, and only until DeleteDC.
    BoundsTarget& target = *owned;
    const HDC dc = gdi::AddDC(std::make_unique<gdi::DeviceContext>(
        gdi::DeviceKind::Display, std::move(owned), POINT{0, 0},
        RECT{0, 0, BoundsTarget::kReach, BoundsTarget::kReach}));
    PlayRecords(dc, bytes);
    // Copied out before DeleteDC, since the target belongs to the context.
    const SIZE covered = target.Covered();
    DeleteDC(dc);
    return covered;
}

std::string MetafileToSvg(HMETAFILE metafile, int width, int height, SIZE physical) {
    const std::span<const std::uint8_t> bytes = MetafileBytes(metafile);
    if (bytes.empty() || width <= 0 || height <= 0) {
        return {};
    }
    auto owned = std::make_unique<SvgTarget>(width, height);
    SvgTarget& target = *owned;
    // Set before the replay and the call to Document, so that the size is known when the document
    // is put together.
    target.SetPhysicalSize(physical);
    const HDC dc = gdi::AddDC(std::make_unique<gdi::DeviceContext>(
        gdi::DeviceKind::Display, std::move(owned), POINT{0, 0}, RECT{0, 0, width, height}));
    // A replay that stops at a malformed record still shows what came before it, as on a device.
    PlayRecords(dc, bytes);
    // The document must be taken while the context, and with it the target, still exists.
    std::string document = target.Document();
    DeleteDC(dc);
    return document;
}

std::vector<std::uint8_t> MetafileToPng(HMETAFILE metafile, int width, int height) {
    if (MetafileBytes(metafile).empty() || width <= 0 || height <= 0) {
        return {};
    }
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    std::vector<std::uint8_t> png;
    // Without a bitmap the result stays empty, but the context is still deleted below.
    if (bitmap != nullptr) {
        const HGDIOBJ previous = SelectObject(dc, bitmap);
        const RECT all{0, 0, width, height};
        // The background must be painted before the replay, because a metafile draws only its own
        // shapes and the rest of the bitmap would show through.
        FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        PlayMetaFile(dc, metafile);
        png = EncodePng(gdi::BitmapPixels(bitmap));
        // GDI does not delete a bitmap that is selected into a context, so the previous one goes
        // back first. The PNG is encoded before that, while the bitmap is alive.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return png;
}

}  // namespace win::metafile
