// The resource compiler on scripts written to real files: mistakes and where it reports them,
// every control form read back through the template reader, the preprocessor, texts, menus,
// strings, file resources, and the program the build runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "resource/dialog_template.h"
#include "tools/rc/resource_compiler.h"
#include "win/user.h"

namespace {

namespace fs = std::filesystem;
using win::DWORD;
using win::rc::CompiledResource;
using win::rc::CompileResult;

// Reads a whole file of the source tree as raw bytes. The top of the tree is QUORVEL_SOURCE_DIR
// or, when that is unset, the current directory, so the icon test depends on one of the two. A
// file that cannot be opened yields an empty string.
std::string ReadSourceFile(const std::string& relative) {
    const char* top = std::getenv("QUORVEL_SOURCE_DIR");
    std::ifstream stream(std::string(top != nullptr ? top : ".") + "/" + relative,
                         std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Gives each test its own temporary folder, removed afterwards with everything in it. Compile
// writes its script there as test.rc, replacing the one before, and runs the compiler in this
// process. OnlyDialog goes on to parse the one dialog expected, so its tests check compiler and
// template reader together.
class ResourceCompiler : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvel-rc-XXXXXX").string();
        // mkdtemp replaces the six X in place, so pattern must be a writable string and holds the
        // real path only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        fs::create_directories(path.parent_path());
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is handed out. Binary mode and the string's own length keep zero bytes and line
        // ends as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    CompileResult Compile(const std::string& script,
                          const std::vector<std::string>& includeDirs = {}) {
        const std::string path = Write("test.rc", script);
        win::rc::DiskFiles files;
        return win::rc::CompileScript(path, files, includeDirs);
    }

    // The resources of type (a number) in script order.
    static std::vector<const CompiledResource*> OfType(const CompileResult& result,
                                                       win::WORD type) {
        // The pointers lead into result.resources, so the result must outlive the returned list.
        std::vector<const CompiledResource*> found;
        for (const CompiledResource& resource : result.resources) {
            if (!resource.type.isName && resource.type.number == type) {
                found.push_back(&resource);
            }
        }
        return found;
    }

    win::resource::DialogTemplate OnlyDialog(const std::string& script) {
        const CompileResult result = Compile(script);
        EXPECT_FALSE(result.error) << result.error->ToString();
        const std::vector<const CompiledResource*> dialogs = OfType(result, 5);
        // This function returns a value, so the ASSERT macros, which return nothing, cannot be
        // used. The size is tested again by hand, since dialogs[0] would otherwise read outside an
        // empty list.
        EXPECT_EQ(dialogs.size(), 1u);
        if (dialogs.size() != 1) {
            return {};
        }
        std::optional<win::resource::DialogTemplate> dialog =
            win::resource::ParseDialogTemplate(dialogs[0]->bytes);
        EXPECT_TRUE(dialog);
        return dialog.value_or(win::resource::DialogTemplate{});
    }

    fs::path folder;
};

// One faulty script and the error expected for it. The script is a std::string because one of them
// holds a zero byte; message need only be a part of the reported text.
struct Mistake {
    std::string script;
    const char* file;  // where the mistake is reported: test.rc unless a header is at fault
    int line;
    const char* message;
};

TEST_F(ResourceCompiler, MistakesNameTheirFileAndLine) {
    Write("bad.ico", "not an icon at all");
    Write("bad.bmp", "BM and then nothing useful");
    Write("header.h", "#define GOOD 1\n#bogus\n");
    // An unclosed comment or #if is reported where it opens, a duplicate at its second definition,
    // and a macro whose expansion fails at the line that uses it. B0 is two tokens and each later
    // macro doubles that, so B20 would be 2 * 2^20 = 2097152 tokens. DEEP opens 16 levels, a ~ and
    // a parenthesis eight times, so DEEPER reaches 80, above the limit of 64. The length 34 given
    // to one script keeps the text behind its zero byte.
    const Mistake mistakes[] = {
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  BUTTONX \"a\", 1, 0, 0, 1, 1\nEND\n", "test.rc", 3,
         "unknown control 'BUTTONX'"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n\n  LTEXT \"a\" 1, 0, 0, 1, 1\nEND\n", "test.rc", 4,
         "expected ',' and the control id"},
        {"1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP |\n  WS_POPUPP\nBEGIN\nEND\n", "test.rc", 3,
         "unknown name 'WS_POPUPP'"},
        {"1 DIALOG NOT 1, 0, 10, 10\nBEGIN\nEND\n", "test.rc", 1, "NOT belongs in a style only"},
        {"1 DIALOG 0, 0, 10, 10\nCAPTION \"open\nBEGIN\nEND\n", "test.rc", 2, "text is not closed"},
        {"// fine\n/* never\nclosed\n", "test.rc", 2, "comment is not closed"},
        {"1 DIALOG 0, 0, 10, 10\nCAPTION \"10 \xC2\xB5"
         "A\"\nBEGIN\nEND\n",
         "test.rc", 2, "text is written in UTF-8"},
        {"1 DIALOG 0, 0, 10, 10\nCAPTION \"\x81\"\nBEGIN\nEND\n", "test.rc", 2,
         "byte 0x81 is not a Windows-1252 character"},
        {"\n#include \"missing.h\"\n", "test.rc", 2, "cannot open include file 'missing.h'"},
        {"#include \"header.h\"\n", "header.h", 2, "unknown directive #bogus"},
        {"\n\n1 ICON \"nope.ico\"\n", "test.rc", 3, "cannot open 'nope.ico'"},
        {"1 ICON \"bad.ico\"\n", "test.rc", 1, "'bad.ico' is not an icon file"},
        {"A BITMAP \"bad.bmp\"\n", "test.rc", 1, "'bad.bmp' is not a bitmap"},
        {"5 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n5 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n", "test.rc", 4,
         "resource 5 of type 5 is defined twice"},
        {"1 DIALOG 40000, 0, 1, 1\nBEGIN\nEND\n", "test.rc", 1, "x must fit 16 bits"},
        {"0 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n", "test.rc", 1, "a resource id must be 1 to 65535"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 70000, 0, 0, 1, 1\nEND\n", "test.rc", 3,
         "a control id must fit 16 bits"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1\n", "test.rc", 3,
         "unexpected end of the script"},
        {"#ifdef X\n#else\n#else\n#endif\n", "test.rc", 3, "second #else for one #if"},
        {"\n#ifndef X\n1 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n", "test.rc", 2, "#if without #endif"},
        {"#endif\n", "test.rc", 1, "#endif without #if"},
        {"#define F(x) x\n", "test.rc", 1, "macros with parameters are not supported"},
        {"#define A B\n#define B A\n1 DIALOG A, 0, 1, 1\n", "test.rc", 3,
         "macro 'A' expands into itself"},
        {"#define B0 +1\n#define B1 B0 B0\n#define B2 B1 B1\n#define B3 B2 B2\n#define B4 B3 B3\n"
         "#define B5 B4 B4\n#define B6 B5 B5\n#define B7 B6 B6\n#define B8 B7 B7\n"
         "#define B9 B8 B8\n#define B10 B9 B9\n#define B11 B10 B10\n#define B12 B11 B11\n"
         "#define B13 B12 B12\n#define B14 B13 B13\n#define B15 B14 B14\n"
         "#define B16 B15 B15\n#define B17 B16 B16\n#define B18 B17 B17\n"
         "#define B19 B18 B18\n#define B20 B19 B19\n1 DIALOG 0 B20\n",
         "test.rc", 22, "macros expand to too many tokens"},
        {"#include \"test.rc\"\n", "test.rc", 1, "#include nested too deeply"},
        {"#pragma code_page(65001)\n", "test.rc", 1, "code page 65001 is not supported"},
        {"1 DIALOG 0, 0, 1, 1\nCAPTION L\"wide\"\n", "test.rc", 2, "wide texts"},
        {"1 CURSOR \"a.cur\"\n", "test.rc", 1, "type CURSOR are not supported"},
        {"1 ACCELERATORS\nBEGIN\nEND\n", "test.rc", 3,
         "an accelerator table needs at least one entry"},
        {"1 ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n", "test.rc", 3,
         "an accelerator's key is one character"},
        {"1 ACCELERATORS\nBEGIN\n  \"^C\", 1, VIRTKEY\nEND\n", "test.rc", 3,
         "a ^ key is a character"},
        {"1 ACCELERATORS\nBEGIN\n  \"C\", 1, CTRL\nEND\n", "test.rc", 3,
         "expected VIRTKEY, ASCII"},
        {"1 DIALOG 0, 0, 1, 1\nCAPTION \"a\\qb\"\n", "test.rc", 2, "unknown escape \\q"},
        {"1 DIALOG 0x100000000, 0, 1, 1\n", "test.rc", 1, "number is too large"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  CONTROL \"\", 1, GADGET, 0, 0, 0, 1, 1\nEND\n", "test.rc",
         3, "unknown class 'GADGET'"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\\0b\", 1, 0, 0, 1, 1\nEND\n", "test.rc", 3,
         "a text cannot hold a zero byte"},
        {std::string("1 DIALOG 0, 0, 1, 1\nCAPTION \"a\0b\"\n", 34), "test.rc", 2,
         "a text cannot hold a zero byte"},
        {"1 MENU\nBEGIN\nEND\n", "test.rc", 3, "a menu needs at least one item"},
        {"STRINGTABLE\nBEGIN\n  1 \"a\"\n  1, \"b\"\nEND\n", "test.rc", 4,
         "string 1 is defined twice"},
        {"1 DIALOG 0, 0, 1, 1 @\n", "test.rc", 1, "unexpected '@'"},
        {"1 DIALOG " + std::string(65, '(') + "0" + std::string(65, ')') + ", 0, 1, 1\n",
         "test.rc", 1, "expression nested too deeply"},
        {"\n1 DIALOG 0, " + std::string(20000, '-') + "1, 1, 1\n", "test.rc", 2,
         "expression nested too deeply"},
        {"#define DEEP ~(~(~(~(~(~(~(~(\n#define DEEPER DEEP DEEP DEEP DEEP DEEP\n\n"
         "1 DIALOG DEEPER 0",
         "test.rc", 4, "expression nested too deeply"},
    };
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.script);
        const CompileResult result = Compile(mistake.script);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->file, (folder / mistake.file).string());
        EXPECT_EQ(result.error->line, mistake.line);
        EXPECT_NE(result.error->message.find(mistake.message), std::string::npos)
            << result.error->message;
        // An error leaves no partial result: in the script with dialog 5 twice, the first
        // definition is correct and still must not be returned.
        EXPECT_TRUE(result.resources.empty());
    }
}

// 64 levels, the most a script may nest: an odd number of minus signs leaves -7.
TEST_F(ResourceCompiler, ExpressionsNestAsDeepAsScriptsWriteThem) {
    // Each sign and each parenthesis counts as one level: 31 + 33 = 64. The 65 parentheses among
    // the mistakes above are one level too many.
    const std::string deep =
        std::string(31, '-') + std::string(33, '(') + "7" + std::string(33, ')');
    EXPECT_EQ(OnlyDialog("1 DIALOG " + deep + ", 0, 1, 1\nBEGIN\nEND\n").x, -7);
}

// Each header includes the next one twice: thousands of includes from a few lines.
TEST_F(ResourceCompiler, IncludesThatMultiplyAreStopped) {
    // inc0.h is read once, inc1.h twice, and inc15.h would be read 2^15 = 32768 times, 65535
    // includes in all. The chain is only 16 headers deep, so the limit on their number has to stop
    // it, not the one on nesting.
    for (int level = 0; level < 15; ++level) {
        const std::string next = "inc" + std::to_string(level + 1) + ".h";
        Write("inc" + std::to_string(level) + ".h",
              "#include \"" + next + "\"\n#include \"" + next + "\"\n");
    }
    // The last header must exist, because the first chain is followed to its end before anything
    // repeats, and a missing file would be reported there instead.
    Write("inc15.h", "");
    const CompileResult result = Compile("#include \"inc0.h\"\n");
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->message, "too many #include lines");
}

struct ControlCase {
    const char* statement;
    const char* windowClass;
    DWORD style;
    DWORD exStyle;
    DWORD helpId;
    DWORD id;
    bool textIsNumber;
    const char* text;
};

TEST_F(ResourceCompiler, EveryControlFormHasItsClassAndDefaultStyle) {
    using namespace win;
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    // The order matters: the checks after the loop pick out rows 14 and 15 by index. Each
    // statement places its control at x 1, y 2, which the loop expects of all. The id -1 is stored
    // as 0xFFFFFFFF. In the last row 0x5080800B is WS_CHILD 0x40000000, WS_VISIBLE 0x10000000,
    // WS_BORDER 0x00800000 and the given 0x800B.
    const ControlCase cases[] = {
        {"LTEXT \"l\", 1, 1, 2, 3, 4", "Static", kChild | SS_LEFT | WS_GROUP, 0, 0, 1, false, "l"},
        {"RTEXT \"r\", 2, 1, 2, 3, 4", "Static", kChild | SS_RIGHT | WS_GROUP, 0, 0, 2, false, "r"},
        {"CTEXT \"c\", 3, 1, 2, 3, 4", "Static", kChild | SS_CENTER | WS_GROUP, 0, 0, 3, false,
         "c"},
        {"PUSHBUTTON \"p\", 4, 1, 2, 3, 4", "Button", kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 4,
         false, "p"},
        {"DEFPUSHBUTTON \"d\", 5, 1, 2, 3, 4", "Button", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0,
         0, 5, false, "d"},
        {"RADIOBUTTON \"r\", 6, 1, 2, 3, 4", "Button", kChild | BS_RADIOBUTTON | WS_TABSTOP, 0, 0,
         6, false, "r"},
        {"AUTORADIOBUTTON \"a\", 7, 1, 2, 3, 4", "Button", kChild | BS_AUTORADIOBUTTON | WS_TABSTOP,
         0, 0, 7, false, "a"},
        {"CHECKBOX \"c\", 8, 1, 2, 3, 4", "Button", kChild | BS_CHECKBOX | WS_TABSTOP, 0, 0, 8,
         false, "c"},
        {"AUTOCHECKBOX \"a\", 9, 1, 2, 3, 4", "Button", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0,
         9, false, "a"},
        {"GROUPBOX \"g\", 10, 1, 2, 3, 4", "Button", kChild | BS_GROUPBOX, 0, 0, 10, false, "g"},
        {"EDITTEXT 11, 1, 2, 3, 4, ES_MULTILINE, WS_EX_CLIENTEDGE, 99", "Edit",
         kChild | WS_BORDER | WS_TABSTOP | ES_MULTILINE, WS_EX_CLIENTEDGE, 99, 11, false, ""},
        {"LISTBOX 12, 1, 2, 3, 4", "ListBox", kChild | LBS_NOTIFY | WS_BORDER, 0, 0, 12, false, ""},
        {"COMBOBOX 13, 1, 2, 3, 4", "ComboBox", kChild | CBS_SIMPLE | WS_TABSTOP, 0, 0, 13, false,
         ""},
        {"SCROLLBAR 14, 1, 2, 3, 4, SBS_VERT", "ScrollBar", kChild | SBS_VERT, 0, 0, 14, false, ""},
        {"ICON 1003, -1, 1, 2", "Static", kChild | SS_ICON, 0, 0, 0xFFFFFFFF, true, ""},
        {"ICON Question, 15, 1, 2, 3, 4", "Static", kChild | SS_ICON, 0, 0, 15, false, "QUESTION"},
        // The given style changes the default from left to right: NOT takes bits away.
        {"PUSHBUTTON \"n\", 16, 1, 2, 3, 4, NOT WS_TABSTOP | WS_DISABLED", "Button",
         kChild | WS_DISABLED, 0, 0, 16, false, "n"},
        {"LTEXT \"h\", 17, 1, 2, 3, 4, NOT WS_VISIBLE | NOT WS_GROUP | SS_NOPREFIX", "Static",
         WS_CHILD | SS_NOPREFIX, 0, 0, 17, false, "h"},
        {"CONTROL \"x\", 18, \"button\", BS_AUTOCHECKBOX | (WS_TABSTOP + 0), 1, 2, 3, 4", "Button",
         kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0, 18, false, "x"},
        {"CONTROL 1002, 19, STATIC, SS_ICON, 1, 2, 3, 4, WS_EX_STATICEDGE, 7", "Static",
         kChild | SS_ICON, WS_EX_STATICEDGE, 7, 19, true, ""},
        {"CONTROL \"m\", 20, \"AnalogMeter\", WS_BORDER | 0x800B, 1, 2, 3, 4", "AnalogMeter",
         0x5080800B, 0, 0, 20, false, "m"},
    };
    // All statements go into one DIALOGEX, the form with room for help ids and 32 bit control ids,
    // so row n of the table becomes item n of the dialog.
    std::string script =
        "1 DIALOGEX 1, 2, 300, 200, 55\n"
        "STYLE WS_POPUP | DS_MODALFRAME\nEXSTYLE WS_EX_TOOLWINDOW\n"
        "CAPTION \"Every control\"\nFONT 8, \"MS Shell Dlg\", 400, 1, 0\n"
        "MENU Main\nCLASS \"Klass\"\nBEGIN\n";
    for (const ControlCase& control : cases) {
        script += "    " + std::string(control.statement) + "\n";
    }
    script += "END\n";
    const win::resource::DialogTemplate dialog = OnlyDialog(script);
    EXPECT_TRUE(dialog.extended);
    EXPECT_EQ(dialog.helpId, 55u);
    // The STYLE line names only the first two; CAPTION adds WS_CAPTION and FONT adds DS_SETFONT.
    EXPECT_EQ(dialog.style, WS_POPUP | DS_MODALFRAME | WS_CAPTION | DS_SETFONT);
    EXPECT_EQ(dialog.exStyle, WS_EX_TOOLWINDOW);
    EXPECT_EQ(dialog.caption, "Every control");
    ASSERT_TRUE(dialog.font);
    EXPECT_EQ(dialog.font->pointSize, 8);
    EXPECT_EQ(dialog.font->weight, 400);
    EXPECT_EQ(dialog.font->italic, 1);
    EXPECT_EQ(dialog.font->faceName, "MS Shell Dlg");
    // A name written without quotes is folded to capitals, so Main is stored as MAIN, while the
    // quoted class name keeps its case.
    EXPECT_EQ(dialog.menu.text, "MAIN");
    EXPECT_EQ(dialog.windowClass.text, "Klass");
    ASSERT_EQ(dialog.items.size(), std::size(cases));
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const ControlCase& expected = cases[index];
        const win::resource::DialogItemTemplate& item = dialog.items[index];
        SCOPED_TRACE(expected.statement);
        EXPECT_EQ(win::resource::ClassNameOf(item.windowClass), expected.windowClass);
        EXPECT_EQ(item.style, expected.style);
        EXPECT_EQ(item.exStyle, expected.exStyle);
        EXPECT_EQ(item.helpId, expected.helpId);
        EXPECT_EQ(item.id, expected.id);
        EXPECT_EQ(item.text.isOrdinal, expected.textIsNumber);
        EXPECT_EQ(item.text.text, expected.text);
        EXPECT_EQ(item.x, 1);
        EXPECT_EQ(item.y, 2);
    }
    EXPECT_EQ(dialog.items[14].text.ordinal, 1003);
    EXPECT_EQ(dialog.items[14].cx, 0);  // an ICON without a size
    EXPECT_EQ(dialog.items[15].cx, 3);
}

// Texts of one, two and three letters make the stored items differ by two bytes each, so two
// neighbours cannot both end on a four byte boundary. The third item reads back as def only if the
// writer pads wherever the reader skips.
TEST_F(ResourceCompiler, DialogsWithoutStyleGetTheDefaultAndItemsAlignToFourBytes) {
    const win::resource::DialogTemplate dialog = OnlyDialog(
        "7 DIALOG DISCARDABLE 0, 0, 50, 20\nCAPTION \"Odd\"\nFONT 10, \"System\"\nBEGIN\n"
        "  LTEXT \"a\", 1, 0, 0, 5, 5\n  LTEXT \"bc\", 2, 0, 0, 5, 5\n"
        "  LTEXT \"def\", 3, 0, 0, 5, 5\nEND\n");
    EXPECT_FALSE(dialog.extended);
    // Without a STYLE line the dialog starts from WS_POPUP, WS_BORDER and WS_SYSMENU; the other
    // two come from CAPTION and FONT.
    EXPECT_EQ(dialog.style,
              win::WS_POPUP | win::WS_BORDER | win::WS_SYSMENU | win::WS_CAPTION | win::DS_SETFONT);
    ASSERT_TRUE(dialog.font);
    EXPECT_EQ(dialog.font->faceName, "System");
    ASSERT_EQ(dialog.items.size(), 3u);
    EXPECT_EQ(dialog.items[2].text.text, "def");
}

TEST_F(ResourceCompiler, ThePreprocessorIncludesDefinesAndSkips) {
    Write("include/ids.h",
          "#pragma once\n#define IDD_ONE 100\n#define BASE (IDD_ONE + 1)\n"
          "#define IDC_NAME BASE\n");
    // The first dialog is read while IDD_ONE is 100. The skipped branches hold an open quote,
    // stray signs and an #error, none of which may be reported. The #if 1 inside the skipped
    // #ifndef stays skipped, but its #endif must still be counted, or the #else would pair with
    // the wrong #if. That #else redefines IDD_ONE, so the second dialog gets 200.
    const CompileResult result = Compile(
        "#include \"ids.h\"\n#include <ids.h>  // once only\n"
        "/* a block\n   comment */\n"
        "#ifdef IDD_ONE\n"
        "IDD_ONE DIALOG 0, 0, 1, 1 BEGIN LTEXT \"x\", IDC_NAME, 0, 0, 1, 1 END\n"
        "#else\n"
        "this is never read ' \" @\n"
        "#endif\n"
        "#ifndef IDD_ONE\n#if 1\n#error not read either\n#endif\n#else\n"
        "#undef IDD_ONE\n#define IDD_ONE 200\n#endif\n"
        "#if 0\n@@@\n#endif\n"
        "IDD_ONE DIALOG 0, 0, 1, 1 { }\n",
        {(folder / "include").string()});
    ASSERT_FALSE(result.error) << result.error->ToString();
    const std::vector<const CompiledResource*> dialogs = OfType(result, 5);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0]->name.number, 100);
    EXPECT_EQ(dialogs[1]->name.number, 200);
    // IDC_NAME expands where it is used, through BASE to (IDD_ONE + 1), and IDD_ONE is still 100
    // at that point.
    EXPECT_EQ(win::resource::ParseDialogTemplate(dialogs[0]->bytes)->items[0].id, 101u);
    // The script comes first, and the header is listed once although two lines include it.
    EXPECT_EQ(result.dependencies, (std::vector<std::string>{(folder / "test.rc").string(),
                                                             (folder / "include/ids.h").string()}));
}

TEST_F(ResourceCompiler, TextsAreWindows1252WithEscapes) {
    // Within the quoted text a doubled quote stands for one quote, \x41 is A in hexadecimal and
    // \102 is B in octal.
    const win::resource::DialogTemplate dialog = OnlyDialog(
        "1 DIALOG 0, 0, 1, 1\nCAPTION \"\x80 \xB5"
        "A \xB0"
        "C\"\nBEGIN\n"
        "  LTEXT \"say \"\"hi\"\"\\t\\\\\\x41\\102\\n\", 1, 0, 0, 1, 1\nEND\n");
    EXPECT_EQ(dialog.caption,
              "\x80 \xB5"
              "A \xB0"
              "C");
    EXPECT_EQ(dialog.items[0].text.text, "say \"hi\"\t\\AB\n");
    // Stored as UTF-16: the euro sign of the code page is U+20AC.
    const CompileResult result = Compile("1 DIALOG 0, 0, 1, 1\nCAPTION \"\x80\"\nBEGIN\nEND\n");
    // The raw bytes are searched because a reader that repeated a mistake of the writer would hide
    // it. U+20AC is AC 20 with the low byte first, followed by the zero that ends the text.
    const std::vector<win::BYTE>& bytes = OfType(result, 5)[0]->bytes;
    const std::vector<win::BYTE> caption = {0xAC, 0x20, 0, 0};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), caption.begin(), caption.end()), bytes.end());
}

TEST_F(ResourceCompiler, MenusAndStringTablesHaveTheirBinaryForms) {
    const CompileResult result = Compile(
        "Main MENU\nBEGIN\n  POPUP \"&File\"\n  BEGIN\n    MENUITEM \"&Open\", 10, CHECKED\n"
        "    MENUITEM SEPARATOR\n    MENUITEM \"E&xit\", 11, GRAYED\n  END\n"
        "  MENUITEM \"&Help\", 12 HELP\nEND\n"
        "STRINGTABLE\nBEGIN\n  1, \"One\"\n  17 \"\xB5\"\nEND\n"
        "STRINGTABLE BEGIN 2 \"Two\" END\n");
    ASSERT_FALSE(result.error) << result.error->ToString();
    const std::vector<const CompiledResource*> menus = OfType(result, 4);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0]->name.name, "MAIN");
    // Each item is a flag word, an id word and a text ended by zero; a popup has no id. 0x10 marks
    // a popup, 0x08 checked, 0x01 grayed and 0x80 the last item of its level, so E&xit has 0x01 +
    // 0x80 = 0x81. &Help has 0x4000 + 0x80, stored low byte first.
    const std::vector<win::BYTE> menu = {
        0,    0,    0,   0,                                                // header
        0x10, 0,    '&', 0, 'F', 0, 'i', 0, 'l', 0, 'e', 0, 0,   0,        // popup
        0x08, 0,    10,  0, '&', 0, 'O', 0, 'p', 0, 'e', 0, 'n', 0, 0, 0,  // checked
        0,    0,    0,   0, 0,   0,                                        // separator
        0x81, 0,    11,  0, 'E', 0, '&', 0, 'x', 0, 'i', 0, 't', 0, 0, 0,  // grayed, last
        0x80, 0x40, 12,  0, '&', 0, 'H', 0, 'e', 0, 'l', 0, 'p', 0, 0, 0};
    EXPECT_EQ(menus[0]->bytes, menu);

    // Strings are stored in blocks of 16, numbered id / 16 + 1. Strings 1 and 2 share block 1
    // although two tables define them, and 17 goes to block 2.
    const std::vector<const CompiledResource*> blocks = OfType(result, 6);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->name.number, 1);  // strings 0 to 15
    EXPECT_EQ(blocks[1]->name.number, 2);  // strings 16 to 31
    // Each of the 16 slots is a length word and that many characters, with no ending zero. Slot 0
    // is unused and so just a zero length, slots 1 and 2 hold One and Two, and the 13 slots left
    // add two zero bytes each.
    std::vector<win::BYTE> first = {0, 0, 3, 0,   'O', 0,   'n', 0,   'e',
                                    0, 3, 0, 'T', 0,   'w', 0,   'o', 0};
    first.resize(first.size() + 13 * 2, 0);
    EXPECT_EQ(blocks[0]->bytes, first);
    std::vector<win::BYTE> second = {0, 0, 1, 0, 0xB5, 0};
    second.resize(second.size() + 14 * 2, 0);
    EXPECT_EQ(blocks[1]->bytes, second);
}

TEST_F(ResourceCompiler, AcceleratorTablesHaveTheirBinaryForm) {
    const CompileResult result = Compile(
        "2002 ACCELERATORS\nBEGIN\n  \"s\", 10, VIRTKEY, CONTROL\n  0x74, 11, VIRTKEY\n"
        "  \"^Q\", 12\n  \"a\", 13, ASCII, ALT\nEND\n");
    ASSERT_FALSE(result.error) << result.error->ToString();
    const std::vector<const CompiledResource*> tables = OfType(result, 9);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->name.number, 2002);
    // Every entry takes eight bytes: flags, key, id and a zero word. The flags add up from 0x01
    // for VIRTKEY, 0x08 for CONTROL, 0x10 for ALT and 0x80 for the last entry, giving 0x09 for the
    // first and 0x90 for the last. ^Q is stored as the code of Q less 64, 81 - 64 = 17, while the
    // a under ASCII keeps its case.
    const std::vector<win::BYTE> table = {
        0x09, 0, 'S',  0, 10, 0, 0, 0,  // a letter as a virtual key is its capital's code
        0x01, 0, 0x74, 0, 11, 0, 0, 0,  // F5
        0x00, 0, 17,   0, 12, 0, 0, 0,  // Ctrl+Q as a character
        0x90, 0, 'a',  0, 13, 0, 0, 0};  // Alt+a, the last entry
    EXPECT_EQ(tables[0]->bytes, table);
}

TEST_F(ResourceCompiler, FilesOfOtherTypesAreTakenAsTheyAre) {
    const std::string sound = std::string("RIFF\0\0\0\0WAVE", 12);
    Write("alert.wav", sound);
    // A LANGUAGE line on its own holds for the resources after it, but one inside a dialog sets
    // that dialog's language. The stored number is the first value plus 1024 times the second: 7 +
    // 1024 = 0x0407 and 9 + 2048 = 0x0809. The sound before both lines keeps 0.
    const CompileResult result = Compile(
        "QUORVEL.WAV WAVE \"alert.wav\"\nLANGUAGE 7, 1\n7 RCDATA \"alert.wav\"\n"
        "8 DIALOG 0, 0, 1, 1\nLANGUAGE 9, 2\n{}\n");
    ASSERT_FALSE(result.error) << result.error->ToString();
    ASSERT_EQ(result.resources.size(), 3u);
    EXPECT_EQ(result.resources[0].language, 0);
    EXPECT_EQ(result.resources[1].language, 0x0407);  // German, from the statement on
    EXPECT_EQ(result.resources[2].language, 0x0809);  // the dialog's own
    EXPECT_TRUE(result.resources[0].type.isName);
    EXPECT_EQ(result.resources[0].type.name, "WAVE");
    EXPECT_EQ(result.resources[0].name.name, "QUORVEL.WAV");
    EXPECT_EQ(std::string(result.resources[0].bytes.begin(), result.resources[0].bytes.end()),
              sound);
    EXPECT_EQ(result.resources[1].type.number, 10);
}

TEST_F(ResourceCompiler, IconsBecomeNumberedImagesAndAGroup) {
    Write("one.ico", ReadSourceFile("resources/quorvel.ico"));
    Write("two.ico", ReadSourceFile("resources/question.ico"));
    const CompileResult result = Compile("1002 ICON \"one.ico\"\n1003 ICON \"two.ico\"\n");
    ASSERT_FALSE(result.error) << result.error->ToString();
    // Images are numbered through the whole script, not per file. The expected numbers follow from
    // the two icon files and change when one of them gains or loses an image.
    const std::vector<const CompiledResource*> images = OfType(result, 3);
    ASSERT_EQ(images.size(), 12u);  // eight images of the program's icon, four of the question's
    for (std::size_t index = 0; index < images.size(); ++index) {
        EXPECT_EQ(images[index]->name.number, index + 1);
    }
    const std::vector<const CompiledResource*> groups = OfType(result, 14);
    ASSERT_EQ(groups.size(), 2u);
    // A group is a 6 byte header and 14 bytes for each image. Within an entry the width is at 0,
    // the bits a pixel at 6 and the image's number at 12, so the fourth entry's bits are at 6 + 42
    // + 6 = 54.
    const std::vector<win::BYTE>& group = groups[1]->bytes;
    ASSERT_EQ(group.size(), 6u + 4 * 14);
    EXPECT_EQ(group[6], 32);               // first image 32 pixels wide,
    EXPECT_EQ(group[6 + 12], 9);           // the ninth image of the script
    EXPECT_EQ(group[6 + 14 * 3 + 6], 32);  // last image 32 bits a pixel
}

// The program the build runs: the message a build log shows, and no stale output.
TEST_F(ResourceCompiler, TheProgramFailsTheBuildWithFileAndLine) {
    const std::string output = (folder / "out.cpp").string();
    const std::string errors = (folder / "errors.txt").string();
    // An output from an earlier run is imitated here, so the last check shows that a failed run
    // removes it; otherwise a build could go on with old resources.
    Write("out.cpp", "stale");
    const std::string bad = Write("bad.rc", "1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT 1\nEND\n");
    const std::string command =
        std::string(QUORVEL_RC_PROGRAM) + " -o " + output + " " + bad + " 2>" + errors;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, and WEXITSTATUS has a meaning only
    // once WIFEXITED says that the process ended by exiting.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream stream(errors);
    std::string message;
    std::getline(stream, message);
    EXPECT_EQ(message, bad + ":3: expected the control's text in quotes");
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(ResourceCompiler, TheProgramWritesTheTableAndItsDependencies) {
    Write("ids.h", "#define ONE 1\n");
    const std::string good = Write("good.rc", "#include \"ids.h\"\nONE DIALOG 0, 0, 1, 1 {}\n");
    const std::string output = (folder / "out.cpp").string();
    const std::string command = std::string(QUORVEL_RC_PROGRAM) + " --symbol MyTable --depfile " +
                                output + ".d -o " + output + " " + good;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream source(output);
    const std::string text((std::istreambuf_iterator<char>(source)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("const win::resource::ResourceTable& MyTable() {"), std::string::npos);
    // The row begins with type 5 and name 1, the value of ONE, both numbers without a name, then
    // language 0 and the first data array.
    EXPECT_NE(text.find("{{5, nullptr}, {1, nullptr}, 0x0000, kData0, "), std::string::npos);
    std::ifstream depfile(output + ".d");
    const std::string dependencies((std::istreambuf_iterator<char>(depfile)),
                                   std::istreambuf_iterator<char>());
    EXPECT_NE(dependencies.find((folder / "ids.h").string()), std::string::npos);
    // rfind from position 0 can match only at the very start, so the file must open with the
    // output as the target of the make rule.
    EXPECT_EQ(dependencies.rfind(output + ":", 0), 0u);
}

}  // namespace
