// LoadMenuA: a menu from the standard binary menu template (a header of two words, then items,
// each a flag word, for a command item its id, and a UTF-16 text; a pop-up item's own items follow
// it; MF_END marks the last item of a level).
#include "menu/menu_object.h"
#include "resource/byte_reader.h"
#include "resource/module_registry.h"
#include "resource/template_text.h"
#include "win/kernel.h"

namespace win::menu {

namespace {

constexpr int kMaxDepth = 16;

// Reads one level's items into menu; false when the template is malformed.
bool ReadLevel(resource::ByteReader& reader, HMENU menu, int depth) {
    if (depth > kMaxDepth) {
        return false;
    }
    for (;;) {
        const WORD flags = reader.U16();
        const bool popup = (flags & MF_POPUP) != 0;
        const WORD id = popup ? 0 : reader.U16();
        const std::string text = resource::ReadTemplateText(reader);
        if (!reader.Ok()) {
            return false;
        }
        const UINT itemFlags = flags & ~MF_END;
        if (popup) {
            const HMENU inner = AddMenu(true);
            if (!ReadLevel(reader, inner, depth + 1) ||
                AppendMenuA(menu, itemFlags, reinterpret_cast<UINT_PTR>(inner), text.c_str()) ==
                    FALSE) {
                FreeMenu(inner, true);
                return false;
            }
        } else if (id == 0 && text.empty()) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuA(menu, itemFlags, id, text.c_str());
        }
        if ((flags & MF_END) != 0) {
            return true;
        }
    }
}

}  // namespace

}  // namespace win::menu

namespace win {

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
    const auto bytes = resource::FindResourceBytes(instance, name, RT_MENU);
    if (!bytes) {
        return nullptr;
    }
    resource::ByteReader reader(*bytes);
    const WORD version = reader.U16();
    const WORD headerSize = reader.U16();
    reader.Skip(headerSize);
    if (!reader.Ok() || version != 0) {
        return nullptr;
    }
    const HMENU menu = CreateMenu();
    if (!menu::ReadLevel(reader, menu, 0)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

}  // namespace win
