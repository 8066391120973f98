/*
 * Reads a dialog template's header, optional font and items into one DialogTemplate, and builds
 * single items for templates made in code. The first two words choose between two forms that
 * differ in field order and width. The helpers share one ByteReader and mostly leave its state
 * unchecked, because failed reads yield zeros; ParseDialogTemplate tests it before each item and
 * at the end, and drops the whole result on failure. The order of the reads follows the stored
 * layout and must not change.
 */
#include "resource/dialog_template.h"

#include <array>

#include "resource/byte_reader.h"
#include "resource/template_text.h"
#include "text/windows1252.h"
#include "win/user.h"

namespace win::resource {

namespace {

constexpr WORD kOrdinalMarker = 0xFFFF;
constexpr WORD kExtendedSignature = 0xFFFF;

// The first word decides: 0xFFFF announces a number in the next word, and zero means none.
// Anything else is already the first character of a text, so it is converted here and
// ReadTemplateText reads the rest. A first character without a Windows-1252 byte becomes '?'.
NameOrOrdinal ReadNameOrOrdinal(ByteReader& reader) {
    NameOrOrdinal field;
    const WORD first = reader.U16();
    if (first == kOrdinalMarker) {
        field.isOrdinal = true;
        field.ordinal = reader.U16();
    } else if (first != 0) {
        field.text.push_back(static_cast<char>(text::Byte1252Of(first).value_or('?')));
        field.text += ReadTemplateText(reader);
    }
    return field;
}

void ReadGeometry(ByteReader& reader, std::int16_t& x, std::int16_t& y, std::int16_t& cx,
                  std::int16_t& cy) {
    x = reader.S16();
    y = reader.S16();
    cx = reader.S16();
    cy = reader.S16();
}

std::vector<BYTE> ReadCreationData(ByteReader& reader, bool extended) {
    const WORD size = reader.U16();
    if (size == 0) {
        return {};
    }
    // The standard form counts its own size word in the size; the extended form does not.
    std::size_t count = size;
    if (!extended) {
        // A size of 1 cannot cover the two-byte size word, and the subtraction below would wrap to
        // a huge count. A size of 6 leaves 4 bytes of data.
        if (size < 2) {
            reader.Fail();
            return {};
        }
        count = size - 2u;
    }
    const std::span<const BYTE> data = reader.Bytes(count);
    return {data.begin(), data.end()};
}

DialogItemTemplate ReadItem(ByteReader& reader, bool extended) {
    DialogItemTemplate item;
    // Items start on multiples of four counted from the template's first byte, so all of them must
    // be read by the one reader that began there.
    reader.AlignTo(4);
    if (extended) {
        item.helpId = reader.U32();
        item.exStyle = reader.U32();
        item.style = reader.U32();
    } else {
        item.style = reader.U32();
        item.exStyle = reader.U32();
    }
    ReadGeometry(reader, item.x, item.y, item.cx, item.cy);
    item.id = extended ? reader.U32() : reader.U16();
    item.windowClass = ReadNameOrOrdinal(reader);
    item.text = ReadNameOrOrdinal(reader);
    item.creationData = ReadCreationData(reader, extended);
    return item;
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> bytes) {
    ByteReader reader(bytes);
    DialogTemplate dialog;
    const WORD version = reader.U16();
    const WORD signature = reader.U16();
    // Only both words together mark the extended form. Otherwise the same four bytes are the
    // standard form's style, low half first: 0x00C0 and 0x80C8 make 0x80C800C0.
    dialog.extended = version == 1 && signature == kExtendedSignature;
    if (dialog.extended) {
        dialog.helpId = reader.U32();
        dialog.exStyle = reader.U32();
        dialog.style = reader.U32();
    } else {
        dialog.style = static_cast<DWORD>(version) | (static_cast<DWORD>(signature) << 16);
        dialog.exStyle = reader.U32();
    }
    const WORD itemCount = reader.U16();
    ReadGeometry(reader, dialog.x, dialog.y, dialog.cx, dialog.cy);
    dialog.menu = ReadNameOrOrdinal(reader);
    dialog.windowClass = ReadNameOrOrdinal(reader);
    dialog.caption = ReadTemplateText(reader);
    // The font fields are stored only when the style has this bit; reading them without it would
    // shift every item that follows.
    if ((dialog.style & DS_SETFONT) != 0) {
        DialogFont font;
        font.pointSize = reader.U16();
        if (dialog.extended) {
            font.weight = reader.U16();
            font.italic = reader.U8();
            font.charset = reader.U8();
        }
        font.faceName = ReadTemplateText(reader);
        dialog.font = font;
    }
    // The Ok test keeps a large count over short data from filling the list with items made of
    // zeros.
    for (WORD index = 0; index < itemCount && reader.Ok(); ++index) {
        dialog.items.push_back(ReadItem(reader, dialog.extended));
    }
    if (!reader.Ok()) {
        return std::nullopt;
    }
    return dialog;
}

std::string ClassNameOf(const NameOrOrdinal& windowClass) {
    static constexpr std::array<const char*, 6> kPredefined = {"Button",  "Edit",      "Static",
                                                               "ListBox", "ScrollBar", "ComboBox"};
    if (!windowClass.isOrdinal) {
        return windowClass.text;
    }
    // The names stand in the order of the atom constants, so the difference is the index: 0x0082 -
    // 0x0080 = 2 gives "Static".
    if (windowClass.ordinal >= kButtonClassAtom && windowClass.ordinal <= kComboBoxClassAtom) {
        return kPredefined[windowClass.ordinal - kButtonClassAtom];
    }
    return {};
}

DialogItemTemplate MakeDialogItem(const char* className, const std::string& text, DWORD style,
                                  int id, const RECT& units) {
    DialogItemTemplate item;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = static_cast<std::int16_t>(units.left);
    item.y = static_cast<std::int16_t>(units.top);
    // The rectangle holds edges and the item holds sizes: left 10 and right 60 give a width of 50.
    item.cx = static_cast<std::int16_t>(units.right - units.left);
    item.cy = static_cast<std::int16_t>(units.bottom - units.top);
    // Keeps the 16 bits that the standard form would store, so -1 becomes 0xFFFF.
    item.id = static_cast<DWORD>(id) & 0xFFFF;
    item.windowClass.text = className;
    item.text.text = text;
    return item;
}

}  // namespace win::resource
