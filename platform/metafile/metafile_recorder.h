// What a metafile device context records: every call the GDI layer tells it of, written as
// Windows Metafile records. Pens, brushes and fonts enter the metafile's object table when first
// selected (a create record, then a select record) and leave it when deleted (a delete record),
// so a drawing routine that selects, draws, selects back and deletes records just that.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/call_recorder.h"
#include "metafile/object_table.h"
#include "metafile/record_writer.h"

namespace win::metafile {

class MetafileRecorder final : public gdi::CallRecorder {
  public:
    // fileName: where the metafile goes when it is closed; empty for a metafile in memory.
    explicit MetafileRecorder(std::string fileName)
        : destination(std::move(fileName)), objects(kMaxObjects) {}

    const std::string& Destination() const { return destination; }

    void SaveDC() override;
    void RestoreDC(int savedLevel) override;
    void SelectObject(HGDIOBJ object) override;
    void ObjectDeleted(HGDIOBJ object) override;
    void SetAttribute(gdi::Attribute attribute, DWORD value) override;
    void WindowExtent(SIZE extent) override;
    void SelectClipRect(const RECT* box) override;
    void IntersectClipRect(const RECT& rect) override;
    void MoveTo(POINT to) override;
    void LineTo(POINT to) override;
    bool Figure(gdi::OpKind kind, std::span<const POINT> points) override;
    void Shape(gdi::OpKind kind, const RECT& corners) override;
    void Text(POINT at, std::string_view text) override;
    void PatBlt(POINT at, SIZE extent, DWORD rop) override;
    void SetPixel(POINT at, COLORREF color) override;

    // The metafile's bytes; the recorder is done with.
    std::vector<std::uint8_t> Finish(std::uint16_t type) &&;

  private:
    // Writes the create record of a pen, brush or font; false for any other object.
    bool WriteCreate(HGDIOBJ object);

    std::string destination;
    RecordWriter writer;
    ObjectTable objects;
};

}  // namespace win::metafile
