// Kernel services: resources of the program and of its libraries; errors, memory, files, text,
// the profile, starting programs and loading libraries.
#pragma once

#include <cstdarg>

#include "win/base.h"

namespace win {

// Standard resource types.
inline LPSTR const RT_CURSOR = MAKEINTRESOURCEA(1);
inline LPSTR const RT_BITMAP = MAKEINTRESOURCEA(2);
inline LPSTR const RT_ICON = MAKEINTRESOURCEA(3);
inline LPSTR const RT_MENU = MAKEINTRESOURCEA(4);
inline LPSTR const RT_DIALOG = MAKEINTRESOURCEA(5);
inline LPSTR const RT_STRING = MAKEINTRESOURCEA(6);
inline LPSTR const RT_FONTDIR = MAKEINTRESOURCEA(7);
inline LPSTR const RT_FONT = MAKEINTRESOURCEA(8);
inline LPSTR const RT_ACCELERATOR = MAKEINTRESOURCEA(9);
inline LPSTR const RT_RCDATA = MAKEINTRESOURCEA(10);
inline LPSTR const RT_MESSAGETABLE = MAKEINTRESOURCEA(11);
inline LPSTR const RT_GROUP_CURSOR = MAKEINTRESOURCEA(12);
inline LPSTR const RT_GROUP_ICON = MAKEINTRESOURCEA(14);
inline LPSTR const RT_VERSION = MAKEINTRESOURCEA(16);

// Finds the resource of the given name and type in a module (null: the program), or returns null.
// A text name or type is matched without regard to case; "#123" stands for the number 123.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);

// The resource's data as a handle for LockResource, or null when the resource is not the module's.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);

// The first byte of a loaded resource, or null. The data are read-only and stay valid as long as
// the module stays loaded.
LPVOID LockResource(HGLOBAL loaded);

// The size of the resource's data in bytes, or 0 when the resource is not the module's.
DWORD SizeofResource(HMODULE module, HRSRC resource);

// Resource data live as long as their module: nothing to free. FALSE for a loaded resource, TRUE
// (failure) for a handle that names none.
BOOL FreeResource(HGLOBAL loaded);

// ==== Kernel services: errors, memory, files, text, profile, programs, libraries ====

// ---- The calling thread's last error ----

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD NO_ERROR = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_BAD_FORMAT = 11;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_NOT_LOCKED = 158;

// Every failing kernel and socket call sets it; WSAGetLastError reads the same value.
DWORD GetLastError();
void SetLastError(DWORD error);

// ---- Local and global memory ----
// Blocks live behind checked handles: a freed block's handle, or a made-up one, fails every call.
// Local and global handles come from one table, so either family's calls accept both.

using SIZE_T = std::size_t;

constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_MOVEABLE = 0x0002;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LMEM_MODIFY = 0x0080;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;
constexpr UINT LHND = LMEM_MOVEABLE | LMEM_ZEROINIT;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A new block of bytes (zero-filled with LMEM_ZEROINIT), or null (ERROR_NOT_ENOUGH_MEMORY) when
// the memory cannot be had; blocks are limited to 256 MiB. Other flag bits are ignored.
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
// Resizes the block, keeping its handle and its content up to the smaller size; bytes added are
// zero with LMEM_ZEROINIT. A movable block that is not locked may move; a locked or fixed block
// moves only when LMEM_MOVEABLE is given (every earlier address is then void), otherwise it can
// only shrink or grow into room it already has. With LMEM_MODIFY only the flags change: with
// LMEM_MOVEABLE a fixed block becomes movable. Null when it fails; the block is then unchanged.
HLOCAL LocalReAlloc(HLOCAL block, SIZE_T bytes, UINT flags);
// The block's address. A movable block counts its locks (up to 255) and does not move while
// locked without LMEM_MOVEABLE; a fixed block is never counted.
LPVOID LocalLock(HLOCAL block);
// TRUE while locks remain; FALSE when the last lock went (last error NO_ERROR) or when the block
// was not locked (ERROR_NOT_LOCKED) or is no block (ERROR_INVALID_HANDLE).
BOOL LocalUnlock(HLOCAL block);
// Null when the block was freed (locked or not) or block is null; the handle itself when it
// names no block.
HLOCAL LocalFree(HLOCAL block);
// The block's size in bytes; 0 for a handle that names no block.
SIZE_T LocalSize(HLOCAL block);

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
SIZE_T GlobalSize(HGLOBAL block);

// ---- Files ----
// File names are Windows-1252 with '\' or '/' between folders; a name that does not exist as
// spelled finds the file whose name differs only in letter case. A name without a leading '\' is
// looked up in the working directory, then in the running program's folder; files are created in
// the working directory.

using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;

constexpr int OFS_MAXPATHNAME = 128;

struct OFSTRUCT {
    BYTE cBytes;      // the structure's size
    BYTE fFixedDisk;  // non-zero: the file is on a fixed disk
    WORD nErrCode;    // the error (ERROR_...) when OpenFile failed
    WORD Reserved1;
    WORD Reserved2;
    CHAR szPathName[OFS_MAXPATHNAME];  // the file's full name, cut to 127 characters
};

constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_SHARE_COMPAT = 0x0000;
constexpr UINT OF_SHARE_EXCLUSIVE = 0x0010;
constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;
constexpr UINT OF_SHARE_DENY_READ = 0x0030;
constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
constexpr UINT OF_CREATE = 0x1000;
constexpr UINT OF_EXIST = 0x4000;

constexpr int FILE_BEGIN = 0;
constexpr int FILE_CURRENT = 1;
constexpr int FILE_END = 2;

// Opens an existing file for reading, writing or both; OF_CREATE creates the file for reading
// and writing, or empties an existing one; OF_EXIST opens and closes it again and returns a
// positive value that names no open file. Sharing modes are accepted and have no effect; the
// styles that parse, delete, verify, reopen or prompt are refused. HFILE_ERROR on failure, with
// the error in info->nErrCode and the last error (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
// ERROR_ACCESS_DENIED, ...). info may be null.
HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style);
// The number of bytes read (less than count only at the end of the file), or HFILE_ERROR.
UINT _lread(HFILE file, LPVOID buffer, UINT count);
// The number of bytes written, or HFILE_ERROR.
UINT _lwrite(HFILE file, LPCSTR buffer, UINT count);
// The new position from the start of the file, or HFILE_ERROR (also for a position before the
// start or beyond 2 GiB, which leaves the position as it was).
LONG _llseek(HFILE file, LONG offset, int origin);
// 0, or HFILE_ERROR when file names no open file.
HFILE _lclose(HFILE file);

// ---- Text helpers (Windows-1252, single-byte) ----

// Formats as the platform does: %s %c %d %i %u %x %X and with 'l' (%ld %lu %lx %lX, which take
// a 32-bit LONG or DWORD), %%; flags '-' (left-aligned), '0' (zero padding), '#' (0x or 0X before
// a hexadecimal number); a width; a precision (most characters of %s, least digits of a number).
// No floating point, no '*'. A null %s prints "(null)"; an unknown conversion prints its
// character. The result is zero-terminated; the number of characters stored, without the zero,
// is returned.
//
// wsprintfA and wvsprintfA store at most 1024 bytes with the zero, as the platform documents;
// they cannot know the buffer's size, so new code uses the bounded forms, which store at most
// size bytes with the zero (nothing when size is 0 or less).
int wsprintfA(LPSTR buffer, LPCSTR format, ...);
int wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments);
int wnsprintfA(LPSTR buffer, int size, LPCSTR format, ...);
int wvnsprintfA(LPSTR buffer, int size, LPCSTR format, va_list arguments);

// The next character (never past the terminating zero), the previous one (never before start).
LPSTR CharNextA(LPCSTR text);
LPSTR CharPrevA(LPCSTR start, LPCSTR current);

// A null text counts as empty.
int lstrlenA(LPCSTR text);
LPSTR lstrcpyA(LPSTR destination, LPCSTR source);
// Copies at most size - 1 characters and always ends with a zero (nothing for size 0 or less).
LPSTR lstrcpynA(LPSTR destination, LPCSTR source, int size);
LPSTR lstrcatA(LPSTR destination, LPCSTR source);
// -1, 0 or 1. lstrcmpA sorts as a dictionary does: letters first without regard to case (é after
// z: accents are not folded), then, between texts that differ only in case, lower case first.
// lstrcmpiA ignores case. A null text sorts before every other.
int lstrcmpA(LPCSTR a, LPCSTR b);
int lstrcmpiA(LPCSTR a, LPCSTR b);

// ---- The profile (WIN.INI) ----
// An INI file: $QUORVEL_PROFILE when set and not empty, else $XDG_CONFIG_HOME/quorvel/win.ini
// (an absolute XDG_CONFIG_HOME only), else $HOME/.config/quorvel/win.ini. The file is UTF-8 on
// disk and Windows-1252 to the caller. Sections and keys match without regard to case; lines
// starting with ';' are comments; values lose their leading and trailing blanks and one pair of
// enclosing quotes ('"' or '\''). A missing, unreadable, oversized (over 1 MiB) or malformed file
// reads as empty: every call then gives its default.

// Copies the value of key in section (the default when there is none; null counts as "", and
// its trailing blanks are dropped) to buffer, cut to size - 1 characters, and returns the number
// of characters copied. A null key lists the section's keys, a null section the sections, each
// name ended by a zero and the list by one more; a list cut short ends with two zeros and the
// call returns size - 2. The system's default printer answers for the "Device" key of
// [windows] when the file has none: the CUPS default destination as "name,PDF,name".
DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size);
// The decimal number at the start of the value (after blanks; 0 when it has no digits, and for a
// negative number), or the default when there is no such key.
UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue);
// Sets key in section to value, adding the section and the key where they are missing, and
// keeps every other line of the file as it was. A null value deletes the key, a null key the
// whole section. Creates the file and its folder. FALSE when the file cannot be written, for a
// null section, and for names or values that would break the file's lines (line breaks, '=' in a
// key, ']' in a section).
BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value);

// ---- Starting programs ----

// Starts the program of commandLine with its arguments, detached from this process, and returns
// at once: a value above 31 when it started, else ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
// ERROR_ACCESS_DENIED, ERROR_BAD_FORMAT, or 0 when the system had no resources.
//
// No shell is involved: the line splits into words at blanks; double quotes group blanks into a
// word and are removed; a backslash before a quote makes it a plain quote. Every other character
// (';', '|', '$', '*', ...) is a plain character of its word, so exactly one program starts.
// A trailing ".EXE" of the program name is dropped. "NOTEPAD" starts the platform's text editor,
// the first found of quorvel-notepad, xdg-open, gedit and mousepad, each looked up as a bare name
// is; its file arguments find files in any letter case. Any other name with a folder part is
// taken as a path (relative to the working directory); a bare name is looked up in the running
// program's folder, then on PATH, in any letter case. show is accepted; the program decides how
// to show itself.
UINT WinExec(LPCSTR commandLine, UINT show);

// ---- Libraries ----
// A library name such as "ANAMTR.DLL" or "PDF.DRV" names the shared object of the same name in
// lower case with ".so" appended ("anamtr.dll.so", "pdf.drv.so"; a name without extension gets
// ".dll" first). A name with a folder part is looked up there; a bare name beside the running
// program, then in the folders of LD_LIBRARY_PATH, in any letter case. Entries by ordinal come
// from the table the library defines with win/module_exports.h.

// An entry point of no particular type: callers cast it to the entry's real type. It takes and
// returns nothing so that such casts are the ones compilers accept without a warning.
using FARPROC = void (*)();

// The library's handle (loading a library again returns the same handle and counts the load),
// or on failure a value of 32 or less: ERROR_FILE_NOT_FOUND (2) when no such file exists,
// ERROR_BAD_FORMAT (11) when it is no loadable library; the last error says the same.
HMODULE LoadLibraryA(LPCSTR name);
// The entry named name, exported by the library itself (not by a library it uses), or, for a
// value below 0x10000 (MAKEINTRESOURCE), the entry of that ordinal; null when there is none.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// Ends one load of the library; the last one unloads it. FALSE for a handle that names none.
BOOL FreeLibrary(HMODULE module);

// ==== end of kernel services: errors, memory, files, text, profile, programs, libraries ====

}  // namespace win
