/*
 * Lays out a dialog as one run of bytes: the header, the font when the style asks for one, then
 * the items in their given order. All parts go through one ByteWriter, whose length so far decides
 * the padding before an item. The standard and the extended form share the geometry, name and text
 * steps, but differ in the order and width of the fields around them, so a change to one branch
 * must not leak into the other.
 */
#include "tools/rc/dialog_writer.h"

#include "tools/rc/byte_writer.h"
#include "win/user.h"

namespace win::rc {

namespace {

// The 0xFFFF unit tells a reader that a number follows instead of characters: ordinal 128 becomes
// FF FF 80 00.
void WriteNameOrOrdinal(ByteWriter& writer, const resource::NameOrOrdinal& field) {
    if (field.isOrdinal) {
        writer.U16(0xFFFF);
        writer.U16(field.ordinal);
    } else {
        writer.Text(field.text);  // an empty text is the single 0 that means none
    }
}

// A template because the dialog and its items are separate types that share only the names x, y,
// cx and cy.
template <typename Shape>
void WriteGeometry(ByteWriter& writer, const Shape& shape) {
    writer.S16(shape.x);
    writer.S16(shape.y);
    writer.S16(shape.cx);
    writer.S16(shape.cy);
}

void WriteItem(ByteWriter& writer, const resource::DialogItemTemplate& item, bool extended) {
    // The texts before an item have varying lengths, so the padding has to be worked out here.
    // Padding before an item and not after it leaves no stray zeros behind the last one.
    writer.AlignTo(4);
    if (extended) {
        writer.U32(item.helpId);
        writer.U32(item.exStyle);
        writer.U32(item.style);
    } else {
        // The standard form has style before exStyle, the reverse of the extended one.
        writer.U32(item.style);
        writer.U32(item.exStyle);
    }
    WriteGeometry(writer, item);
    if (extended) {
        writer.U32(item.id);
    } else {
        writer.U16(static_cast<WORD>(item.id));
    }
    WriteNameOrOrdinal(writer, item.windowClass);
    WriteNameOrOrdinal(writer, item.text);
    writer.U16(0);  // no creation data
}

}  // namespace

std::vector<BYTE> WriteDialogTemplate(const resource::DialogTemplate& dialog) {
    ByteWriter writer;
    if (dialog.extended) {
        // These two units stand where the standard form has its style, which is how a reader tells
        // the forms apart.
        writer.U16(1);
        writer.U16(0xFFFF);
        writer.U32(dialog.helpId);
        writer.U32(dialog.exStyle);
        writer.U32(dialog.style);
    } else {
        writer.U32(dialog.style);
        writer.U32(dialog.exStyle);
    }
    writer.U16(static_cast<WORD>(dialog.items.size()));
    WriteGeometry(writer, dialog);
    WriteNameOrOrdinal(writer, dialog.menu);
    WriteNameOrOrdinal(writer, dialog.windowClass);
    writer.Text(dialog.caption);
    if ((dialog.style & DS_SETFONT) != 0) {
        const resource::DialogFont font = dialog.font.value_or(resource::DialogFont{});
        writer.U16(font.pointSize);
        if (dialog.extended) {
            writer.U16(font.weight);
            writer.U8(font.italic);
            writer.U8(font.charset);
        }
        writer.Text(font.faceName);
    }
    for (const resource::DialogItemTemplate& item : dialog.items) {
        WriteItem(writer, item, dialog.extended);
    }
    return writer.Take();
}

}  // namespace win::rc
