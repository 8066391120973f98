// Dialog templates as the dialog manager reads them: the binary standard (DLGTEMPLATE) and
// extended (DLGTEMPLATEEX) forms, read into one structure. Texts come back in Windows-1252.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win/base.h"

namespace win::resource {

// The predefined window classes an item may name by number instead of by text.
constexpr WORD kButtonClassAtom = 0x0080;
constexpr WORD kEditClassAtom = 0x0081;
constexpr WORD kStaticClassAtom = 0x0082;
constexpr WORD kListBoxClassAtom = 0x0083;
constexpr WORD kScrollBarClassAtom = 0x0084;
constexpr WORD kComboBoxClassAtom = 0x0085;

// A field that holds either a number or a text. Neither (not a number, empty text) means none:
// a template without a menu or a class of its own.
struct NameOrOrdinal {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::string text;

    bool IsNone() const { return !isOrdinal && text.empty(); }
};

struct DialogFont {
    WORD pointSize = 0;
    WORD weight = 0;   // extended form only; 0 otherwise
    BYTE italic = 0;   // extended form only
    BYTE charset = 0;  // extended form only
    std::string faceName;
};

struct DialogItemTemplate {
    DWORD helpId = 0;  // extended form only
    DWORD style = 0;
    DWORD exStyle = 0;
    std::int16_t x = 0;  // position and size in dialog units
    std::int16_t y = 0;
    std::int16_t cx = 0;
    std::int16_t cy = 0;
    // As stored: the standard form keeps 16 bits, so an item written with id -1 reads 0xFFFF
    // there and 0xFFFFFFFF in the extended form.
    DWORD id = 0;
    NameOrOrdinal windowClass;  // a class atom above, or a class name
    NameOrOrdinal text;         // a number names a resource, such as the icon of an SS_ICON item
    std::vector<BYTE> creationData;
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;  // extended form only
    DWORD style = 0;
    DWORD exStyle = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t cx = 0;
    std::int16_t cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::string caption;
    std::optional<DialogFont> font;  // present when the style has DS_SETFONT
    std::vector<DialogItemTemplate> items;
};

// Reads a template; nothing when the bytes end early or are not a template. Trailing bytes after
// the last item are allowed, as resource data are often padded.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> bytes);

// The window class an item names, as text: the predefined class for an atom ("Button", ...),
// else the name; empty for an atom that is none of the predefined classes.
std::string ClassNameOf(const NameOrOrdinal& windowClass);

// A visible child item for a template made in code (the message box's), placed in dialog units.
DialogItemTemplate MakeDialogItem(const char* className, const std::string& text, DWORD style,
                                  int id, const RECT& units);

}  // namespace win::resource
