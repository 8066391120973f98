/*
 * Shortens a folder from the left until its text, measured in the label's own font, fits the
 * label's client width.
 */
#include "commdlg/folder_label.h"

#include "win/gdi.h"

namespace win::commdlg {

std::string FittedFolderText(HWND label, const std::string& folder) {
    RECT client{};
    if (GetClientRect(label, &client) == FALSE) {
        return folder;
    }
    const HDC dc = GetDC(label);
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0));
    // A fresh device context holds a default font, whose widths would not match what the label
    // shows.
    const HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    auto fits = [&](const std::string& text) {
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx <= client.right;
    };
    std::string text = folder;
    // Each cut starts at a later '/', the last one keeps the last folder alone.
    for (std::size_t slash = folder.find('/', 1); !fits(text) && slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        // "/usr/local/share" is tried next as "/.../local/share", then as "/.../share".
        text = "/..." + folder.substr(slash);
    }
    if (previous != nullptr) {
        SelectObject(dc, previous);
    }
    ReleaseDC(label, dc);
    return text;
}

}  // namespace win::commdlg
