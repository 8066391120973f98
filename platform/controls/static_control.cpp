// The "Static" class: texts, frames and filled rectangles, icons, owner-drawn statics. A static
// lets the mouse through to what lies beneath unless it has SS_NOTIFY, and a new text repaints
// the static alone.
#include "controls/control_base.h"
#include "controls/control_classes.h"
#include "controls/control_drawing.h"
#include "controls/control_procedure.h"
#include "icon/icon_table.h"
#include "resource/image.h"

namespace win::controls {

namespace {

// A dialog template names an icon by number as 0xFF and the number's two bytes.
LPCSTR IconNameOf(LPCSTR name) {
    // A number passed as a name is not an address, so it must be sorted out before the bytes are
    // read.
    if (name == nullptr || IS_INTRESOURCE(name)) {
        return name;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(name);
    // The low byte comes first: 0xFF 0x2C 0x01 is icon 300. As bytes[1] is not zero, the string
    // has not ended there and bytes[2] can be read.
    if (bytes[0] == 0xFF && bytes[1] != 0) {
        return MAKEINTRESOURCEA(bytes[1] | (bytes[2] << 8));
    }
    // An empty name becomes null, for which the constructor loads nothing.
    return name[0] != '\0' ? name : nullptr;
}

UINT TextFormat(DWORD style) {
    UINT format = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
    switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            format |= DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
            break;
        case SS_RIGHT:
            format |= DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
            break;
        case SS_SIMPLE:
            format |= DT_LEFT | DT_SINGLELINE;
            break;
        case SS_LEFTNOWORDWRAP:
            format |= DT_LEFT | DT_EXPANDTABS;
            break;
        // Takes SS_LEFT and the types without a case of their own.
        default:
            format |= DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
            break;
    }
    if ((style & SS_CENTERIMAGE) != 0) {
        // DT_VCENTER works with DT_SINGLELINE alone, so centring vertically gives up word
        // wrapping. The horizontal alignment chosen above stays.
        format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_VCENTER | DT_SINGLELINE;
    }
    return format;
}

// The colour of the rectangle and frame types: black, grey, white.
int ShadeOf(DWORD type) {
    switch (type) {
        case SS_GRAYRECT:
        case SS_GRAYFRAME:
            return COLOR_3DSHADOW;
        case SS_WHITERECT:
        case SS_WHITEFRAME:
            return COLOR_3DHILIGHT;
        default:
            return COLOR_WINDOWFRAME;
    }
}

// The icon is either loaded by the constructor and owned, or handed in through STM_SETICON and
// left to the caller. ownsIcon tells the two apart, and ReleaseIcon destroys just the first kind.
class StaticControl : public ControlBase {
  public:
    StaticControl(HWND window, const CREATESTRUCTA& creation) : ControlBase(window) {
        // For an SS_ICON static the window name is the name of an icon resource, not a text to
        // show.
        if ((static_cast<DWORD>(creation.style) & SS_TYPEMASK) == SS_ICON) {
            const LPCSTR name = IconNameOf(creation.lpszName);
            if (name != nullptr) {
                icon = LoadIconA(creation.hInstance, name);
                ownsIcon = icon != nullptr;
            }
        }
    }

    ~StaticControl() override { ReleaseIcon(); }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_CREATE:
                // Takes on the size of the icon the constructor loaded. Returning 0 lets the
                // creation go on.
                FitToIcon();
                return 0;
            case WM_NCHITTEST:
                return (Style() & SS_NOTIFY) != 0 ? HTCLIENT : HTTRANSPARENT;
            case WM_GETDLGCODE:
                return DLGC_STATIC;
            case WM_SETTEXT: {
                // The default procedure stores the text first, because the repaint reads it back
                // from the window.
                const LRESULT result = DefWindowProcA(Self(), message, wParam, lParam);
                Invalidate(true);
                return result;
            }
            case STM_SETICON:
                return reinterpret_cast<LRESULT>(SetIcon(reinterpret_cast<HICON>(wParam)));
            case STM_GETICON:
                return reinterpret_cast<LRESULT>(icon);
            case WM_PAINT:
                Paint();
                return 0;
            default:
                return HandleCommon(message, wParam, lParam);
        }
    }

  private:
    // Leaves no icon and no ownership behind, so a second call, such as the destructor's after
    // SetIcon(nullptr), destroys nothing.
    void ReleaseIcon() {
        if (ownsIcon) {
            DestroyIcon(icon);
        }
        icon = nullptr;
        ownsIcon = false;
    }

    // Returns the caller's icon that was shown before; the static's own icon it loaded from the
    // resources is freed instead, so null comes back for it.
    HICON SetIcon(HICON newIcon) {
        // Read before ReleaseIcon, which clears both fields.
        const HICON previous = ownsIcon ? nullptr : icon;
        ReleaseIcon();
        // ownsIcon is false at this point and stays so: the new icon still belongs to the caller,
        // who must keep it alive while it is shown.
        icon = newIcon;
        FitToIcon();
        Invalidate(true);
        return previous;
    }

    // Makes the window a square of the system icon width. SS_CENTERIMAGE and SS_REALSIZEIMAGE keep
    // the size the window was given, as do other types and a static without an icon picture.
    void FitToIcon() {
        const int size = GetSystemMetrics(SM_CXICON);
        if (!icon::IconPicture(icon, size) || (Style() & SS_TYPEMASK) != SS_ICON ||
            (Style() & (SS_CENTERIMAGE | SS_REALSIZEIMAGE)) != 0) {
            return;
        }
        // SWP_NOMOVE makes the two zeros for the position count for nothing, so the static stays
        // in place.
        SetWindowPos(Self(), nullptr, 0, 0, size, size, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void Draw(HDC dc) override {
        const DWORD style = Style();
        const DWORD type = style & SS_TYPEMASK;
        RECT client = Client();
        switch (type) {
            case SS_BLACKRECT:
            case SS_GRAYRECT:
            case SS_WHITERECT:
                FillSystem(dc, client, ShadeOf(type));
                return;
            case SS_BLACKFRAME:
            case SS_GRAYFRAME:
            case SS_WHITEFRAME:
                FrameRect(dc, &client, GetSysColorBrush(ShadeOf(type)));
                return;
            case SS_ETCHEDHORZ:
                // An etched line is two pixels thick, one dark and one light. Cutting the
                // rectangle to that puts both edges side by side at the top, however tall the
                // static is.
                client.bottom = client.top + 2;
                DrawEdge(dc, &client, EDGE_ETCHED, BF_TOP | BF_BOTTOM);
                return;
            case SS_ETCHEDVERT:
                client.right = client.left + 2;
                DrawEdge(dc, &client, EDGE_ETCHED, BF_LEFT | BF_RIGHT);
                return;
            case SS_ETCHEDFRAME:
                DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
                return;
            case SS_OWNERDRAW:
                DrawOwner(dc, client);
                return;
            case SS_ICON:
                // The background goes first, since it shows through the transparent parts of the
                // icon.
                FillRect(dc, &client, Colors(dc, WM_CTLCOLORSTATIC));
                DrawIcon(dc, 0, 0, icon);
                return;
            default:
                DrawText(dc, client, style);
                return;
        }
    }

    void DrawText(HDC dc, RECT client, DWORD style) {
        const int length = GetWindowTextLengthA(Self());
        // An empty simple static draws nothing at all: the toolkit's dialogs paint their panels
        // where such statics stand.
        if ((style & SS_TYPEMASK) == SS_SIMPLE && length == 0) {
            return;
        }
        const HBRUSH brush = Colors(dc, WM_CTLCOLORSTATIC);
        if ((style & SS_SUNKEN) != 0) {
            // BF_ADJUST shrinks client by the edge just drawn, so the fill and the text below stay
            // inside it.
            DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        }
        FillRect(dc, &client, brush);
        // Checked after the fill, so clearing the text also wipes the old one from the screen.
        if (length == 0) {
            return;
        }
        const HGDIOBJ previous = UseFont(dc);
        DrawControlText(dc, Text(), client, TextFormat(style), Enabled());
        // Puts the earlier font back, so the device context is left with the font it came with.
        SelectObject(dc, previous);
    }

    // The structure can live on the stack because SendMessageA returns after the listener has
    // drawn. Its fields not set here, such as itemID, are zero.
    void DrawOwner(HDC dc, const RECT& client) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_STATIC;
        item.CtlID = static_cast<UINT>(Id());
        // The listener is asked for a full drawing each time, with no separate focus or selection
        // steps.
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = Enabled() ? 0 : ODS_DISABLED;
        item.hwndItem = Self();
        item.hDC = dc;
        item.rcItem = client;
        // The brush is not needed, as no background is filled here: the whole area is left to the
        // listener.
        Colors(dc, WM_CTLCOLORSTATIC);
        SendMessageA(Listener(), WM_DRAWITEM, static_cast<WPARAM>(Id()),
                     reinterpret_cast<LPARAM>(&item));
    }

    HICON icon = nullptr;
    // True only while icon holds the one the constructor loaded, so it is false whenever icon is
    // null.
    bool ownsIcon = false;
};

}  // namespace

LRESULT StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProcedure<StaticControl>(window, message, wParam, lParam);
}

}  // namespace win::controls
