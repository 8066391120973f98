#include "gdi/window_canvas.h"

#include <algorithm>
#include <vector>

#include "gdi/area_list.h"
#include "gdi/cairo_renderer.h"
#include "gdi/device_context.h"
#include "gdi/display_list.h"
#include "gdi/pixel_format.h"
#include "gdi/rect_math.h"
#include "gdi/screen.h"

namespace win::gdi {

namespace {

// Past this many waiting operations (a window that paints and paints without ever covering
// its earlier drawing) the list is rasterised, so memory stays bounded.
constexpr std::size_t kMaxRecorded = 4096;

SurfaceRef WhiteImage(int width, int height) {
    SurfaceRef image =
        SurfaceRef::CreateImage(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1));
    if (image) {
        cairo_t* cr = cairo_create(image.get());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return image;
}

}  // namespace

// The image is made when its pixels are first wanted: until then the canvas is white and what
// is drawn waits in the list, so a window that is never shown (a program's hidden main window)
// holds no image at all.
class WindowCanvas::Impl {
  public:
    Impl(int width, int height) : size{width, height} {}

    void Record(DrawOp&& op) {
        AddGrownLine();
        // What an operation draws lies within its clip: where that is drawn on already, its
        // bounds need no working out.
        if (!drawn.Holds(op.clip)) {
            drawn.Add(BoundsOf(op));
        }
        list.Add(std::move(op));
        if (list.Size() > kMaxRecorded) {
            Rasterise();
        }
    }

    // The image with everything recorded drawn on it; null only when it cannot be had.
    const SurfaceRef& Image() {
        Rasterise();
        if (!image) {
            image = WhiteImage(size.cx, size.cy);
        }
        return image;
    }

    // A line that LineTo calls extended adds its area to what was drawn once, when something
    // else is drawn, the list is rasterised or what was drawn is asked for: worked out for each
    // segment, that area would cost more than recording the segment. A line within an area
    // drawn on already (a paint that erased its background first) adds nothing.
    void AddGrownLine() {
        if (lineGrew) {
            if (!drawn.Holds(list.LastClip())) {
                drawn.Add(list.LastBounds());
            }
            lineGrew = false;
        }
    }

    void Rasterise() {
        AddGrownLine();
        if (list.Empty()) {
            return;
        }
        if (!image) {
            image = WhiteImage(size.cx, size.cy);
        }
        if (!image) {
            list.Clear();
            return;
        }
        {
            CairoRenderer renderer(image);
            list.Replay(renderer);
        }
        list.Clear();
    }

    void Resize(int width, int height) {
        // What was drawn is kept as it was clipped to the old size.
        Rasterise();
        if (!image) {
            size = {std::max(width, 0), std::max(height, 0)};
            return;
        }
        SurfaceRef resized = WhiteImage(width, height);
        if (resized) {
            cairo_t* cr = cairo_create(resized.get());
            cairo_set_source_surface(cr, image.get(), 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        image = resized;
        size = {std::max(width, 0), std::max(height, 0)};
    }

    // The drawing target of every device context opened on the canvas.
    class Target final : public DrawTarget {
      public:
        explicit Target(Impl& owner) : canvas(owner) {}

        void Draw(DrawOp&& op) override { canvas.Record(std::move(op)); }
        bool ContinueLine(COLORREF color, const RECT& clip, POINT from, POINT to) override {
            if (!canvas.list.ContinueLine(color, clip, from, to)) {
                return false;
            }
            canvas.lineGrew = true;
            return true;
        }

        SurfaceRef Pixels() override { return canvas.Image(); }

        DeviceCaps Caps() const override { return ScreenCaps(); }
        SIZE Extent() const override { return canvas.size; }

      private:
        Impl& canvas;
    };

    SurfaceRef image;
    SIZE size;
    DisplayList list;
    AreaList drawn;
    bool lineGrew = false;  // the last operation's area is not in drawn yet
    std::vector<HDC> openContexts;
};

WindowCanvas::WindowCanvas(int width, int height)
    : impl(std::make_unique<Impl>(std::max(width, 0), std::max(height, 0))) {}

WindowCanvas::~WindowCanvas() {
    for (HDC dc : impl->openContexts) {
        DeviceContexts().Remove(handles::FromHandle(dc));
    }
}

void WindowCanvas::Resize(int width, int height) {
    impl->Resize(width, height);
    for (HDC dc : impl->openContexts) {
        if (DeviceContext* context = FindDC(dc)) {
            context->ClipChanged();
        }
    }
}

int WindowCanvas::Width() const {
    return impl->size.cx;
}

int WindowCanvas::Height() const {
    return impl->size.cy;
}

HDC WindowCanvas::OpenDC(POINT originInCanvas, const RECT& clipInCanvas) {
    HDC dc = AddDC(std::make_unique<DeviceContext>(
        DeviceKind::Canvas, std::make_unique<Impl::Target>(*impl), originInCanvas, clipInCanvas));
    impl->openContexts.push_back(dc);
    return dc;
}

void WindowCanvas::CloseDC(HDC dc) {
    auto& open = impl->openContexts;
    const auto found = std::find(open.begin(), open.end(), dc);
    if (found == open.end()) {
        return;
    }
    open.erase(found);
    DeviceContexts().Remove(handles::FromHandle(dc));
}

cairo_surface_t* WindowCanvas::Pixels() {
    return impl->Image().get();
}

std::vector<RECT> WindowCanvas::TakeDrawnAreas() {
    impl->AddGrownLine();
    return impl->drawn.Take();
}

bool WindowCanvas::ReadPixel(int x, int y, COLORREF* color) {
    if (color == nullptr || x < 0 || y < 0 || x >= Width() || y >= Height()) {
        return false;
    }
    const SurfaceRef& image = impl->Image();
    if (!image) {
        return false;
    }
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.Data() + y * image.Stride());
    *color = ColorOf(row[x]);
    return true;
}

bool WindowCanvas::SavePng(const char* path) {
    if (path == nullptr) {
        return false;
    }
    const SurfaceRef& image = impl->Image();
    return image && cairo_surface_write_to_png(image.get(), path) == CAIRO_STATUS_SUCCESS;
}

}  // namespace win::gdi
