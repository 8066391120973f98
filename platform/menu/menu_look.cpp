/*
 * Measures and paints single menu items with GDI, for menu bars and pop-up menus alike. An item's
 * text is split at its tab into a label and a shortcut, and both measuring and drawing go through
 * that split and the same font, so a width from MenuTextWidth fits what DrawMenuItem later paints.
 * Nothing is kept between calls, and each object selected into a device context is put back before
 * the function returns.
 */
#include "menu/menu_look.h"

namespace win::menu {

namespace {

struct TextParts {
    std::string label;
    std::string shortcut;
};

// Splits at the first tab: "Open\tCtrl+O" gives "Open" and "Ctrl+O". Text without a tab is all
// label.
TextParts SplitAtTab(const std::string& text) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) {
        return TextParts{text, {}};
    }
    return TextParts{text.substr(0, tab), text.substr(tab + 1)};
}

// DT_CALCRECT makes DrawTextA size the rectangle without drawing. The font must already be
// selected into dc.
int DrawnWidth(HDC dc, const std::string& text) {
    RECT measure{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measure,
              DT_SINGLELINE | DT_CALCRECT);
    return measure.right - measure.left;
}

void DrawParts(HDC dc, const TextParts& parts, RECT rect, COLORREF color) {
    SetTextColor(dc, color);
    DrawTextA(dc, parts.label.c_str(), static_cast<int>(parts.label.size()), &rect,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!parts.shortcut.empty()) {
        // This right margin equals the check column, so the parts fit a pop-up's width. A label of
        // 40 and a shortcut of 30 measure 88 and make an item 124 wide: the label covers 18 to 58
        // and the shortcut 76 to 106, which leaves the gap of 18 between them.
        rect.right -= kShortcutGap;
        DrawTextA(dc, parts.shortcut.c_str(), static_cast<int>(parts.shortcut.size()), &rect,
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
}

void DrawCheckMark(HDC dc, const RECT& rect, COLORREF color) {
    const HPEN pen = CreatePen(PS_SOLID, 1, color);
    const HGDIOBJ previous = SelectObject(dc, pen);
    const int x = rect.left + 6;
    const int y = (rect.top + rect.bottom) / 2;
    // The same stroke is drawn twice, one pixel lower the second time, to make the mark two pixels
    // thick.
    for (int row = 0; row < 2; ++row) {
        MoveToEx(dc, x, y - 1 + row, nullptr);
        LineTo(dc, x + 2, y + 1 + row);
        LineTo(dc, x + 7, y - 4 + row);
    }
    // The pen must be out of the device context before it is deleted.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void DrawSeparator(HDC dc, const RECT& rect) {
    // In a separator 8 high starting at 0, the dark line falls on row 3 and the light one on row
    // 4.
    const int y = (rect.top + rect.bottom) / 2 - 1;
    RECT shadow{rect.left + 1, y, rect.right - 1, y + 1};
    RECT light{rect.left + 1, y + 1, rect.right - 1, y + 2};
    FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
    FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
}

// Menus are written in the interface font, which is a stock object: never deleted, so never
// made again.
HGDIOBJ MenuFont() {
    return GetStockObject(DEFAULT_GUI_FONT);
}

}  // namespace

int MenuTextWidth(const std::string& text) {
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, MenuFont());
    const TextParts parts = SplitAtTab(text);
    int width = DrawnWidth(dc, parts.label);
    if (!parts.shortcut.empty()) {
        width += kShortcutGap + DrawnWidth(dc, parts.shortcut);
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return width;
}

void DrawMenuItem(HDC dc, const MenuItem& item, const RECT& rect, bool highlighted, bool grayed,
                  bool inBar) {
    // The whole rectangle is filled first, so an old highlight vanishes when the item is drawn
    // again.
    FillRect(dc, &rect, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (item.IsSeparator()) {
        DrawSeparator(dc, rect);
        return;
    }
    const HGDIOBJ previousFont = SelectObject(dc, MenuFont());
    // With an opaque background the second text of the embossed pair would wipe out the light copy
    // under it.
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    RECT textRect = rect;
    textRect.left += inBar ? kMenuBarItemPadding : kCheckColumn;
    const TextParts parts = SplitAtTab(item.text);
    if (grayed && !highlighted) {
        // Embossed: a light copy one pixel down and right under the shadow-coloured text.
        RECT light = textRect;
        OffsetRect(&light, 1, 1);
        DrawParts(dc, parts, light, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawParts(dc, parts, textRect, GetSysColor(COLOR_GRAYTEXT));
    } else {
        // Grey wins over the highlight, so a greyed item still looks unavailable on the selection
        // bar, where it is drawn flat.
        const COLORREF color = grayed        ? GetSysColor(COLOR_GRAYTEXT)
                               : highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                             : GetSysColor(COLOR_MENUTEXT);
        DrawParts(dc, parts, textRect, color);
    }
    if ((item.flags & MF_CHECKED) != 0) {
        DrawCheckMark(dc, rect, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    }
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
}

}  // namespace win::menu
