// Graphics services: device contexts, pens, brushes, fonts, bitmaps, regions, drawing and
// metafiles. Coordinates are device pixels relative to the device context's origin (the only
// mapping mode is MM_TEXT). Texts are Windows-1252.
#pragma once

#include <type_traits>

#include "win/base.h"
#include "win/rect.h"

namespace win {

// Stock objects (GetStockObject).
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;

// Object types (GetObjectType).
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_METADC = 4;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
constexpr DWORD OBJ_MEMDC = 10;

// Pen styles. The dashed styles hold only for pens one pixel wide; wider ones draw solid.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;  // only x counts
    COLORREF lopnColor;
};

// Brush styles.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_PATTERN = 3;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    UINT_PTR lbHatch;  // the pattern's HBITMAP for BS_PATTERN
};

// Fonts.
constexpr int LF_FACESIZE = 32;

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_EXTRALIGHT = 200;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_EXTRABOLD = 800;
constexpr LONG FW_HEAVY = 900;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OEM_CHARSET = 255;

constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;

constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;

// lfHeight < 0 asks for that character (em) height, > 0 for that cell height (ascent plus
// descent), 0 for the default size. lfEscapement turns the baseline, in tenths of a degree
// counter-clockwise.
struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};

// tmPitchAndFamily bits. TMPF_FIXED_PITCH set means a variable-pitch font, as on the platform.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Text alignment (SetTextAlign): one horizontal, one vertical choice, and whether TextOutA
// draws at and moves the current position.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// DrawTextA formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// Raster operations (BitBlt, StretchBlt, PatBlt).
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Region kinds (SelectClipRgn, IntersectClipRect, GetClipBox, GetRgnBox).
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// GetDeviceCaps indices and values.
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int ASPECTX = 40;
constexpr int ASPECTY = 42;
constexpr int ASPECTXY = 44;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int COLORRES = 108;
// A printer's whole sheet, and where its printable area (HORZRES x VERTRES) starts on it.
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

constexpr int DT_PLOTTER = 0;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int DT_METAFILE = 5;

constexpr int RC_BITBLT = 0x0001;
constexpr int RC_BITMAP64 = 0x0008;
constexpr int RC_STRETCHBLT = 0x0800;

// Device contexts. CreateDCA knows the driver "DISPLAY" and the printer drivers "PDF" and "PS"
// (any letter case, ".DRV" allowed): a printer context draws pages of a PDF or PostScript
// document at 300 units per inch, sent at the end of the job to the port (output): a CUPS
// destination of that name; "FILE:", which asks for a file name when the document starts; a
// path (with a '/', or ending in ".pdf" or ".ps"), the file written; any other port the CUPS
// default destination. The page is A4 unless the driver's set-up for device and port, or the
// CUPS destination's default media, says otherwise; its default font is fixed-pitch, about 12
// points. initData is not looked at. A memory context starts with a 1 x 1 bitmap of its own and
// draws into the bitmap selected into it.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, LPCVOID initData);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// Pushes the context's state (objects, colours, modes, position, clip); returns its level, 0 on
// failure. RestoreDC takes a level, or a negative count back from the latest.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int savedLevel);
int GetDeviceCaps(HDC dc, int index);

// Objects. SelectObject returns the object it replaced (for a region: the region kind);
// DeleteObject fails on a handle that is stale or still selected, and leaves stock objects be.
HGDIOBJ GetStockObject(int object);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
DWORD GetObjectType(HGDIOBJ object);
// Copies the object's description (LOGPEN, LOGBRUSH, LOGFONTA, BITMAP); returns the bytes
// copied, or the size needed when buffer is null; 0 on failure.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);

// The object calls take every kind of drawing object's handle, as the platform's do.
template <typename Handle>
concept GdiObjectHandle = std::is_same_v<Handle, HPEN> || std::is_same_v<Handle, HBRUSH> ||
    std::is_same_v<Handle, HFONT> || std::is_same_v<Handle, HBITMAP> ||
    std::is_same_v<Handle, HRGN> || std::is_same_v<Handle, HPALETTE>;

inline HGDIOBJ SelectObject(HDC dc, GdiObjectHandle auto object) {
    return SelectObject(dc, reinterpret_cast<HGDIOBJ>(object));
}
inline BOOL DeleteObject(GdiObjectHandle auto object) {
    return DeleteObject(reinterpret_cast<HGDIOBJ>(object));
}
inline DWORD GetObjectType(GdiObjectHandle auto object) {
    return GetObjectType(reinterpret_cast<HGDIOBJ>(object));
}
inline int GetObjectA(GdiObjectHandle auto object, int size, LPVOID buffer) {
    return GetObjectA(reinterpret_cast<HGDIOBJ>(object), size, buffer);
}

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
// The brush copies the bitmap's top-left 8 x 8 pixels (fewer when it is smaller), so the bitmap
// may be deleted afterwards. The pattern is aligned to the origin of the context it paints on.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HFONT CreateFontIndirectA(const LOGFONTA* font);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);

// Bitmaps. CreateBitmap takes 1 bit (rows padded to 16 bits, set bits white) or 32 bits (rows of
// 0x00RRGGBB) per pixel; bits may be null for a black bitmap.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// Regions and clipping.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(LPCRECT rect);
int GetRgnBox(HRGN region, LPRECT box);
// The context keeps its own copy of the region; null removes the clip.
int SelectClipRgn(HDC dc, HRGN region);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, LPRECT box);

// Attributes. Each setter returns the previous value.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
// The window extent. Drawing here is always in MM_TEXT, one logical unit a pixel, so the extent
// is kept and changes no coordinate; a metafile records it as the size of the picture it draws,
// which is how a clipboard picture of MM_ANISOTROPIC tells its extent in logical units.
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous);

// Lines and shapes. LineTo and every edge leave out their last pixel; Rectangle and Ellipse
// cover left..right-1 by top..bottom-1, outlined with the pen and filled with the brush.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, LPCRECT rect, HBRUSH brush);
// A one-pixel border just inside the rectangle, in the brush.
int FrameRect(HDC dc, LPCRECT rect, HBRUSH brush);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// Bitmap transfers between contexts; SRCCOPY, NOTSRCCOPY, SRCAND, SRCPAINT, SRCINVERT, PATCOPY,
// PATINVERT, DSTINVERT, BLACKNESS and WHITENESS. A negative StretchBlt size mirrors.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop);
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop);

// Text. A count of -1 takes the text up to its terminator (TextOutA and DrawTextA).
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
int GetTextFaceA(HDC dc, int size, LPSTR faceName);
// Lays text out in rect: one line (DT_SINGLELINE) or lines broken at line feeds and, with
// DT_WORDBREAK, between words; '&' underlines the next character unless DT_NOPREFIX ("&&" is one
// '&'). DT_CALCRECT only measures and sets rect's right and bottom. Returns the text's height.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);

// Printing. A job on a printer context: the document starts, its pages are drawn and ended one
// by one, and the document ends (sent to the port) or is aborted (nothing of it is left). The
// escapes and the calls named after them run the same job. The abort procedure is called after
// each page and between the chunks of the document sent to the spooler; a result of FALSE
// cancels the job. Errors are the negative SP_ values.
constexpr int NEWFRAME = 1;
constexpr int ABORTDOC = 2;
constexpr int QUERYESCSUPPORT = 8;
constexpr int SETABORTPROC = 9;
constexpr int STARTDOC = 10;
constexpr int ENDDOC = 11;
constexpr int GETPHYSPAGESIZE = 12;

constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;
constexpr int SP_OUTOFMEMORY = -5;

using ABORTPROC = BOOL (*)(HDC dc, int error);

struct DOCINFOA {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;  // a file to write instead of the port, or null
    LPCSTR lpszDatatype;
    DWORD fwType;
};

// Escape(dc, escape, count, inData, outData):
//   SETABORTPROC  inData is the ABORTPROC (cast to LPCSTR);
//   STARTDOC      inData is the document's name, count its length (it titles the CUPS job);
//   NEWFRAME      ends the page, the next one starts;
//   ENDDOC        ends the document and sends it; ABORTDOC drops it;
//   GETPHYSPAGESIZE  outData is a POINT: the sheet's width and height in device units;
//   QUERYESCSUPPORT  inData points to an int escape number: non-zero when it is supported.
// A positive result on success; 0 for an escape that is not supported; SP_ values for errors.
int Escape(HDC dc, int escape, int count, LPCSTR inData, LPVOID outData);
// The job's number (positive), or SP_ERROR.
int StartDocA(HDC dc, const DOCINFOA* document);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
int SetAbortProc(HDC dc, ABORTPROC procedure);

// The set-up entry "DEVICEMODE" of a printer driver library: shows the driver's set-up dialog
// for the device on the port, owned by the window, and keeps the choice for them.
using LPFNDEVMODE = void (*)(HWND window, HMODULE driver, LPSTR device, LPSTR port);

// Metafiles: recordings of drawing calls in the Windows Metafile format, replayable on any device
// context. A metafile device context keeps its selections and attributes as any context does
// (SelectObject returns the object replaced, setters the previous value) and records each call;
// it draws nothing and measures nothing: GetTextMetricsA, GetTextExtentPoint32A and GetTextFaceA
// fail on it, GetPixel gives CLR_INVALID, and BitBlt and StretchBlt from or onto it fail (PatBlt
// is recorded). Coordinates, sizes and counts are recorded as the format's 16-bit values, so
// values outside -32768..32767 are clamped and a figure of more than 32767 points fails.
// DrawTextA records its lines as texts with the clip and alignment it uses.
constexpr LONG MM_TEXT = 1;
constexpr LONG MM_ANISOTROPIC = 8;

// The clipboard's picture (CF_METAFILEPICT). For MM_ANISOTROPIC the extents are the picture's
// suggested size in hundredths of a millimetre.
struct METAFILEPICT {
    LONG mm;
    LONG xExt;
    LONG yExt;
    HMETAFILE hMF;
};

// A null file name records into memory; otherwise CloseMetaFile also writes the metafile to the
// file (a standard metafile, without the placeable header), and fails when it cannot.
HDC CreateMetaFileA(LPCSTR fileName);
// Ends the recording and returns the metafile; the device context's handle goes stale.
HMETAFILE CloseMetaFile(HDC dc);
// Replays the records onto the context through the GDI calls, with objects of its own, and puts
// the context's state back afterwards. Unknown records are skipped; a malformed one ends the
// replay with FALSE (what came before it stays drawn).
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);
BOOL DeleteMetaFile(HMETAFILE metafile);
// A copy in memory (null file name) or written to the file.
HMETAFILE CopyMetaFileA(HMETAFILE metafile, LPCSTR fileName);
// Loads a metafile file, standard or with the placeable header.
HMETAFILE GetMetaFileA(LPCSTR fileName);
// The metafile's bytes: the size needed when buffer is null, else the bytes copied, 0 when the
// buffer is too small or the handle stale.
UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, LPVOID buffer);
// A metafile from bytes (a standard metafile, as GetMetaFileBitsEx gives them); null when they do
// not start with a metafile header whose size fits them.
HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);

}  // namespace win
