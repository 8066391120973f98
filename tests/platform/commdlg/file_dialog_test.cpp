// The file dialogs run on real folders: choosing by the lists and by typed names, cancelling,
// the checks the flags ask for with their messages, the file types, the hook, the errors of bad
// requests.
#include <filesystem>

#include "file_dialog_fixture.h"
#include "harness/message_log.h"
#include "resource/module_registry.h"
#include "win/kernel.h"

namespace commdlg_test {
namespace {

namespace fs = std::filesystem;
using harness::Script;
using harness::Session;

// The flags the toolkit's open and save dialogs give.
constexpr DWORD kToolkitOpen =
    OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
// Asks for no existing path or file, so a save can name something new. Tests that give no hook
// procedure mask OFN_ENABLEHOOK out, because the flag without a procedure fails with CDERR_NOHOOK.
constexpr DWORD kToolkitSave = OFN_HIDEREADONLY | OFN_ENABLEHOOK;

// Answering 0 leaves the message to the dialog's own handling, so requests with OFN_ENABLEHOOK can
// be made without changing how the dialog behaves.
UINT_PTR SilentHook(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

// The folder list's line of a folder at that depth below the root.
std::string FolderLine(const std::string& name, std::size_t depth) {
    // Three spaces for each level: "sub" at depth 2 becomes six spaces and "sub", and depth 0
    // gives the bare name.
    return std::string(depth * 3, ' ') + name;
}

// Counts the slashes, which is the depth of an absolute path without a slash at its end: "/tmp/x"
// gives 2. The root "/" would give 1 although its line has no indent, so this is for folders below
// it. A folder directly in Root() stands one level deeper, hence the + 1 at the calls.
std::size_t DepthOf(const std::string& path) {
    return static_cast<std::size_t>(std::count(path.begin(), path.end(), '/'));
}

// Compares whole lines, letter case and leading spaces included, so a line of the folder list has
// to be built with FolderLine first.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(FileDialogTest, ChoosesAFileInASubfolderByDoubleClickAndTheList) {
    const std::string chosen = MakeFile("sub/data.log");
    MakeFile("top.txt");
    struct Case {
        DWORD flags;
        std::string workingAfter;
    };
    // Without OFN_NOCHANGEDIR a successful choice moves the process into the chosen file's folder;
    // with it the working directory is as before the call.
    const Case cases[] = {{OFN_HIDEREADONLY, Root() + "/sub"}, {OFN_NOCHANGEDIR, Root()}};
    for (const Case& test : cases) {
        // The first case ends with the working directory in sub, so it is put back before each
        // run; the second case would otherwise not start from the folder it expects to keep.
        fs::current_path(Root());
        OPENFILENAMEA request = Request(test.flags);
        const BOOL result = Run(request, false, [&](Script& script) {
            script
                .Then([&] {
                    EXPECT_TRUE(Contains(Lines(Item(lst1)), "top.txt"));
                    EXPECT_EQ(Session::TextOf(Item(edt1)), "*.*");
                    const int line = LineOf(Item(lst2), FolderLine("sub", DepthOf(Root()) + 1));
                    // A line that isn't found comes back negative. The assertion leaves just this
                    // step's lambda, which keeps such a line away from the double click.
                    ASSERT_GE(line, 0);
                    DoubleClickLine(Item(lst2), line);
                })
                .WaitUntil([&] { return Contains(Lines(Item(lst1)), "data.log"); }, 1000,
                           "the sub-folder's files")
                .Then([&] {
                    // The wait has shown that the new folder's file arrived; this shows that the
                    // old folder's file went, so the list was replaced and not added to.
                    EXPECT_FALSE(Contains(Lines(Item(lst1)), "top.txt"));
                    ClickLine(Item(lst1), LineOf(Item(lst1), "data.log"));
                })
                .Then([&] {
                    // A single click on a file puts its name into the field but does not choose
                    // it; the dialog ends with the OK button.
                    EXPECT_EQ(Session::TextOf(Item(edt1)), "data.log");
                    PressOk();
                });
        });
        ASSERT_TRUE(result);
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        const std::string path = request.lpstrFile;
        EXPECT_EQ(path, chosen);
        // Both offsets count from the start of the full path, not from the name. For
        // "/r/sub/data.log" the name begins at 7 and the extension, just past the dot, at 12.
        EXPECT_EQ(path.substr(request.nFileOffset), "data.log");
        EXPECT_EQ(path.substr(request.nFileExtension), "log");
        EXPECT_STREQ(request.lpstrFileTitle, "data.log");
        EXPECT_EQ(request.nFilterIndex, 1u);
        EXPECT_EQ(fs::current_path().string(), test.workingAfter);
    }
}

TEST_F(FileDialogTest, EnterOnAFolderOpensItAndADoubleClickOnAFileChoosesIt) {
    const std::string chosen = MakeFile("top.txt");
    MakeFolder("sub");
    fs::current_path(Root() + "/sub");
    OPENFILENAMEA request = Request(kToolkitOpen & ~OFN_ENABLEHOOK);
    // With no initial folder in the request the dialog starts in the working directory, which was
    // set to sub above. That is why the folder list has to end its chain with sub and select it.
    request.lpstrInitialDir = nullptr;
    const BOOL result = Run(request, false, [&](Script& script) {
        script
            .Then([&] {
                // The root, the folders down to the working directory; its own line selected.
                const std::vector<std::string> lines = Lines(Item(lst2));
                ASSERT_FALSE(lines.empty());
                EXPECT_EQ(lines.front(), "/");
                const auto current = SendMessageA(Item(lst2), LB_GETCURSEL, 0, 0);
                // The selected line is compared with its indent, so this checks the depth shown
                // for the folder as well as its name.
                EXPECT_EQ(lines[static_cast<std::size_t>(current)],
                          FolderLine("sub", DepthOf(Root()) + 1));
                EXPECT_EQ(Session::TextOf(Item(stc1)).substr(0, 1), "/");
                // A folder line chosen and Enter: the folder opens, nothing is chosen yet.
                ClickLine(Item(lst2), static_cast<int>(current) - 1);
                // The line above sub's is its parent, Root(). Enter acts on the selected folder
                // while the folder list has the focus, and top.txt, which lies in Root() and not
                // in sub, shows below that the parent was opened.
                Session::TypeKey(VK_RETURN);
            })
            .WaitUntil([&] { return LineOf(Item(lst1), "top.txt") >= 0; }, 1000, "the parent")
            .Then([&] { DoubleClickLine(Item(lst1), LineOf(Item(lst1), "top.txt")); });
    });
    ASSERT_TRUE(result);
    EXPECT_STREQ(request.lpstrFile, chosen.c_str());
}

TEST_F(FileDialogTest, TypedNamesChangeFolderAndPatternAndFindAnyLetterCase) {
    const std::string inside = MakeFile("Logs/Day1.LOG");
    MakeFile("Logs/day2.txt");
    OPENFILENAMEA request = Request(kToolkitOpen & ~OFN_ENABLEHOOK);
    const BOOL result = Run(request, false, [&](Script& script) {
        // Mixes a drive, both kinds of slash and the wrong letter case. The drive is dropped,
        // backslashes part folders as slashes do, and LOGS is matched to the folder Logs; a typed
        // folder is opened and does not end the dialog.
        script.Then([&] { Type("C:" + Root() + "\\LOGS"); })
            .WaitUntil([&] { return LineOf(Item(lst1), "day2.txt") >= 0; }, 1000, "Logs")
            .Then([&] {
                // Opening a typed folder puts the pattern in force back into the field in place of
                // the folder's name.
                EXPECT_EQ(Session::TextOf(Item(edt1)), "*.*");
                Type("*.log");
            })
            .WaitUntil([&] { return LineOf(Item(lst1), "day2.txt") < 0; }, 1000, "the pattern")
            .Then([&] {
                // The pattern was typed as *.log and still keeps Day1.LOG, so patterns match
                // without regard to letter case, while the list shows the name as the disk has it.
                EXPECT_EQ(Lines(Item(lst1)), std::vector<std::string>{"Day1.LOG"});
                // Starts from the open folder Logs: up to Root(), then down again through "logs"
                // to "day1.log", with the letter case wrong in both parts.
                Type("..\\logs\\day1.log");
            });
    });
    ASSERT_TRUE(result);
    // The name as it is spelled on the disk.
    EXPECT_STREQ(request.lpstrFile, inside.c_str());
}

TEST_F(FileDialogTest, CancelAndEscapeGiveFalseAndNoError) {
    MakeFile("a.txt");
    for (const bool byKey : {false, true}) {
        // This request fails on purpose first and leaves an error behind. The 0 expected after the
        // cancel then shows that the dialog clears the old error, which a fresh start could not
        // show.
        OPENFILENAMEA broken = Request(0);
        broken.lStructSize = 12;
        EXPECT_FALSE(GetOpenFileNameA(&broken));
        EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
        OPENFILENAMEA request = Request(0);
        // Callers written for the 32-bit structure give its size.
        request.lStructSize = byKey ? OPENFILENAME_SIZE_VERSION_400A : sizeof request;
        // A name the caller put in beforehand, which a cancelled dialog has to leave untouched, as
        // checked after the run.
        std::snprintf(fileBuffer.data(), fileBuffer.size(), "a.txt");
        const BOOL result = Run(request, false, [&](Script& script) {
            script.Then([&] {
                if (byKey) {
                    Session::TypeKey(VK_ESCAPE);
                } else {
                    PressCancel();
                }
            });
        });
        EXPECT_FALSE(result);
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_STREQ(request.lpstrFile, "a.txt");
    }
}

TEST_F(FileDialogTest, ABufferTooSmallGivesItsErrorAndTheSizeNeeded) {
    const std::string chosen = MakeFile("somewhat-long-name.txt");
    OPENFILENAMEA request = Request(0);
    // Eight bytes are far too few: the file's name alone has 22 characters, and the whole path is
    // what has to fit.
    request.nMaxFile = 8;
    // Marks the first byte past the room given in nMaxFile. It must survive, which shows that the
    // dialog keeps to the stated size and not to the buffer's real one.
    fileBuffer[8] = 'x';
    const BOOL result =
        Run(request, false, [&](Script& script) { script.Then([&] { Type(chosen); }); });
    EXPECT_FALSE(result);
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // The size needed stands in the first two bytes, low byte first: 44 and 1 would mean 44 + 256
    // = 300. The casts keep a byte of 128 or more from turning negative before the two are joined.
    const auto needed =
        static_cast<unsigned char>(fileBuffer[0]) | static_cast<unsigned char>(fileBuffer[1]) << 8;
    // The size counts the terminator, so it is one more than the length of the path.
    EXPECT_EQ(needed, static_cast<int>(chosen.size() + 1));
    EXPECT_EQ(fileBuffer[8], 'x');
}

TEST_F(FileDialogTest, MissingNamesAreToldAndTheDialogStaysOpen) {
    const std::string present = MakeFile("present.txt");
    struct Case {
        DWORD flags;
        std::string typed;
        std::string message;
    };
    // Each message begins with the name exactly as typed, backslashes included. The third case
    // shows that OFN_FILEMUSTEXIST alone also checks the folder, even when the last part is a
    // pattern; the fourth shows that a forbidden character is reported as an invalid name and not
    // as a missing file.
    const Case cases[] = {
        {kToolkitOpen, "missing.txt",
         "missing.txt\nFile not found.\nPlease verify the correct file name was given."},
        {OFN_PATHMUSTEXIST, "nowhere/x.txt",
         "nowhere/x.txt\nPath not found.\nPlease verify the correct path was given."},
        {OFN_FILEMUSTEXIST, "nowhere\\*.txt",
         "nowhere\\*.txt\nPath not found.\nPlease verify the correct path was given."},
        {OFN_FILEMUSTEXIST, "bad|name",
         "bad|name\nThe file name is not valid.\nPlease verify "
         "the correct file name was given."},
    };
    for (const Case& test : cases) {
        OPENFILENAMEA request = Request(test.flags);
        // Needed by the first case, whose flags contain OFN_ENABLEHOOK. The others lack the flag,
        // and the field is ignored without it.
        request.lpfnHook = &SilentHook;
        const BOOL result = Run(request, false, [&](Script& script) {
            script.Then([&] { Type(test.typed); });
            AnswerBox(script, test.message, VK_RETURN);
            script.Then([&] {
                EXPECT_TRUE(IsWindowVisible(dialog));
                // After the message the focus has to be back in the name field, so that the user
                // can type a better name at once; the next line does so and ends the dialog.
                EXPECT_EQ(GetFocus(), Item(edt1));
                Type("present.txt");
            });
        });
        EXPECT_TRUE(result) << test.typed;
        EXPECT_STREQ(request.lpstrFile, present.c_str());
    }
}

TEST_F(FileDialogTest, WithoutChecksAMissingNameIsTaken) {
    // OFN_NOVALIDATE lets the bar in the name through, a character refused in the test above. The
    // name is still joined to the open folder.
    OPENFILENAMEA request = Request(OFN_NOVALIDATE);
    const BOOL result =
        Run(request, false, [&](Script& script) { script.Then([&] { Type("new|one"); }); });
    EXPECT_TRUE(result);
    EXPECT_EQ(std::string(request.lpstrFile), Root() + "/new|one");
    // The dialog gives back a name and makes no file for it.
    EXPECT_FALSE(fs::exists(Root() + "/new|one"));
}

TEST_F(FileDialogTest, ReplacingAFileIsAskedAndNoKeepsTheDialog) {
    const std::string existing = MakeFile("old.txt");
    OPENFILENAMEA request = Request(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    // Differs from the typed extension on purpose: "old.txt" keeps its own extension, and the
    // difference is reported through OFN_EXTENSIONDIFFERENT.
    request.lpstrDefExt = "log";
    const BOOL result = Run(request, true, [&](Script& script) {
        script.Then([&] { Type("old.txt"); });
        AnswerBox(script, "old.txt already exists.\nDo you want to replace it?", 'N');
        script.Then([&] {
            EXPECT_TRUE(IsWindowVisible(dialog));
            // After No the name still stands in the field, so OK alone brings the same question
            // again.
            PressOk();
        });
        AnswerBox(script, "old.txt already exists.\nDo you want to replace it?", 'Y');
    });
    EXPECT_TRUE(result);
    EXPECT_STREQ(request.lpstrFile, existing.c_str());
    EXPECT_NE(request.Flags & OFN_EXTENSIONDIFFERENT, 0u);
    // Yes allows the caller to replace the file; the dialog itself leaves it on the disk.
    EXPECT_TRUE(fs::exists(existing));
}

TEST_F(FileDialogTest, TheReadOnlyBoxShowsTheFlagAndGivesItBack) {
    MakeFile("a.txt");
    OPENFILENAMEA request = Request(OFN_READONLY);
    const BOOL result = Run(request, false, [&](Script& script) {
        script
            .Then([&] {
                EXPECT_TRUE(IsWindowVisible(Item(chx1)));
                EXPECT_EQ(IsDlgButtonChecked(dialog, chx1), static_cast<UINT>(BST_CHECKED));
                // The box starts checked because the request carries OFN_READONLY, so one click
                // clears it, and the flag has to be gone from the request after the choice.
                Session::Click(Item(chx1), POINT{4, 4});
            })
            .Then([&] { Type("a.txt"); });
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(request.Flags & OFN_READONLY, 0u);
}

TEST_F(FileDialogTest, SavingTriesANewFileOutAndAddsTheDefaultExtension) {
    OPENFILENAMEA request = Request(kToolkitSave & ~OFN_ENABLEHOOK);
    request.lpstrDefExt = "log";
    const BOOL result =
        Run(request, true, [&](Script& script) { script.Then([&] { Type("report"); }); });
    ASSERT_TRUE(result);
    EXPECT_EQ(std::string(request.lpstrFile), Root() + "/report.log");
    EXPECT_EQ(std::string(request.lpstrFile + request.nFileExtension), "log");
    // The typed name had no extension and got the default one, so there is no difference to
    // report.
    EXPECT_EQ(request.Flags & OFN_EXTENSIONDIFFERENT, 0u);
    // Tried out and removed again.
    EXPECT_FALSE(fs::exists(Root() + "/report.log"));

    // A name longer than the file system allows cannot be made, by anyone.
    const std::string tooLong(300, 'n');
    // The limit on the name's length holds whatever rights the user has, so the refusal does not
    // depend on the account that runs the tests.
    OPENFILENAMEA refused = Request(OFN_HIDEREADONLY);
    const BOOL second = Run(refused, true, [&](Script& script) {
        script.Then([&] { Type(tooLong); });
        AnswerBox(script,
                  tooLong +
                      "\nThe file cannot be created.\nPlease verify the path and your access "
                      "rights.",
                  VK_RETURN);
        // The refusal keeps the dialog open, so the script has to cancel it for Run to come back.
        script.Then([&] { PressCancel(); });
    });
    EXPECT_FALSE(second);
}

TEST_F(FileDialogTest, CreatingAMissingFileIsAskedWhenOpening) {
    OPENFILENAMEA request = Request(OFN_CREATEPROMPT);
    const BOOL result = Run(request, false, [&](Script& script) {
        script.Then([&] { Type("fresh.txt"); });
        AnswerBox(script, "fresh.txt\nThis file does not exist.\nDo you want to create it?", 'N');
        // No returns to the dialog without choosing, so the name is given a second time to reach
        // the same question and answer it with Yes.
        script.Then([&] { Type("fresh.txt"); });
        AnswerBox(script, "fresh.txt\nThis file does not exist.\nDo you want to create it?", 'Y');
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(std::string(request.lpstrFile), Root() + "/fresh.txt");
}

TEST_F(FileDialogTest, TheFileTypesListTheirDescriptionsAndFilterTheFiles) {
    for (const char* name : {"a.txt", "b.log", "c.old", "d.dat"}) {
        MakeFile(name);
    }
    // The bytes after the literal are zero, so the pair ends with its own terminator and further
    // empty text, as a filter list needs.
    char custom[40] = "Mine\0*.dat";
    OPENFILENAMEA request =
        Request(OFN_HIDEREADONLY, "Text files|*.txt|Logs|*.log; *.old|All files|*.*|");
    request.lpstrCustomFilter = custom;
    request.nMaxCustFilter = sizeof custom;
    request.nFilterIndex = 2;
    const BOOL result = Run(request, false, [&](Script& script) {
        script
            .Then([&] {
                const HWND types = Item(cmb1);
                std::vector<std::string> descriptions;
                for (int line = 0; line < SendMessageA(types, CB_GETCOUNT, 0, 0); ++line) {
                    char text[64] = {};
                    SendMessageA(types, CB_GETLBTEXT, static_cast<WPARAM>(line),
                                 reinterpret_cast<LPARAM>(text));
                    descriptions.emplace_back(text);
                }
                EXPECT_EQ(descriptions,
                          (std::vector<std::string>{"Mine", "Text files", "Logs", "All files"}));
                EXPECT_EQ(SendMessageA(types, CB_GETCURSEL, 0, 0), 2);
                // One type may hold several patterns parted by semicolons; a file that fits either
                // of them is listed.
                EXPECT_EQ(Lines(Item(lst1)), (std::vector<std::string>{"b.log", "c.old"}));
                EXPECT_EQ(Session::TextOf(Item(edt1)), "*.log; *.old");
                // The list dropped by a click, a line chosen by another.
                Session::Click(types, POINT{5, 5});
            })
            .WaitUntil([&] { return SendMessageA(Item(cmb1), CB_GETDROPPEDSTATE, 0, 0) != 0; },
                       1000, "the dropped list")
            .Then([&] {
                RECT dropped{};
                SendMessageA(Item(cmb1), CB_GETDROPPEDCONTROLRECT, 0,
                             reinterpret_cast<LPARAM>(&dropped));
                // The height without its two border pixels, shared among four lines. A list 66
                // pixels high gives 16 for a line, and one and a half lines below the border, at
                // 25, is the middle of the second line, "Text files".
                const int lineHeight = (dropped.bottom - dropped.top - 2) / 4;
                const POINT second{dropped.left + 10, dropped.top + 1 + lineHeight * 3 / 2};
                // Screen coordinates, because the dropped list reaches outside the combo box and
                // its rectangle is given in them.
                Session::MoveMouseOnScreen(second);
                Session::PressMouseOnScreen(second);
                Session::ReleaseMouseOnScreen(second);
            })
            .WaitUntil([&] { return Lines(Item(lst1)) == std::vector<std::string>{"a.txt"}; }, 1000,
                       "the text files")
            .Then([&] {
                EXPECT_EQ(Session::TextOf(Item(edt1)), "*.txt");
                Type("*.dat");
            })
            .WaitUntil([&] { return Lines(Item(lst1)) == std::vector<std::string>{"d.dat"}; }, 1000,
                       "the typed pattern")
            .Then([&] { Type("d.dat"); });
    });
    ASSERT_TRUE(result);
    // The type chosen from the list, "Text files". Typing another pattern afterwards filters the
    // files but does not change the index.
    EXPECT_EQ(request.nFilterIndex, 1u);
    // The pattern last in force goes back into the custom pair.
    EXPECT_STREQ(custom, "Mine");
    // Five bytes on, past the four letters of "Mine" and their terminator, is where the pattern
    // begins.
    EXPECT_STREQ(custom + 5, "*.dat");
}

// What the hook saw and what it answers with. The brush belongs to the test, which makes and
// deletes it; the hook just hands it out.
struct HookRecord {
    std::vector<UINT> messages;
    LPARAM initParam = 0;
    HBRUSH brush = nullptr;
};

// The hook is a plain function pointer and cannot capture anything, so it shares this one record
// with the test. It lives as long as the process, so the test has to reset it before a run.
HookRecord& Hooked() {
    static HookRecord record;
    return record;
}

// Paints the dialog, its statics, edit fields and buttons with its own brush, as the toolkit's
// hook does, and leaves the lists alone.
UINT_PTR ColouringHook(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    HookRecord& record = Hooked();
    record.messages.push_back(message);
    switch (message) {
        case WM_INITDIALOG:
            record.initParam = lParam;
            return 0;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
            // The background colour matches the brush, so that text drawn with an opaque
            // background leaves no patches of another colour. For these messages wParam carries
            // the device context, and the answer is the brush handle.
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(0, 128, 128));
            return reinterpret_cast<UINT_PTR>(record.brush);
        default:
            return 0;
    }
}

TEST_F(FileDialogTest, TheHookHearsInitDialogAndTheColourQuestionsAndItsBrushPaints) {
    MakeFile("a.txt");
    Hooked() = HookRecord{};
    Hooked().brush = CreateSolidBrush(RGB(0, 128, 128));
    OPENFILENAMEA request = Request(kToolkitOpen);
    request.lpfnHook = &ColouringHook;
    request.lCustData = 77;
    COLORREF face = 0;
    COLORREF field = 0;
    COLORREF list = 0;
    const BOOL result = Run(request, false, [&](Script& script) {
        script.Then([&] {
            // Has the pending painting done now, so that the pixels read next are the finished
            // ones.
            UpdateWindow(dialog);
            face = Session::PixelAt(dialog, POINT{2, 2});
            RECT edit{};
            GetClientRect(Item(edt1), &edit);
            // Near the right end and halfway down, to hit the field's background beyond a short
            // text and not a letter.
            field = Session::PixelAt(Item(edt1), POINT{edit.right - 4, edit.bottom / 2});
            list = Session::PixelAt(Item(lst1), POINT{30, 40});
            PressCancel();
        });
    });
    EXPECT_FALSE(result);
    const HookRecord& record = Hooked();
    ASSERT_FALSE(record.messages.empty());
    EXPECT_EQ(record.messages.front(), WM_INITDIALOG);
    // WM_INITDIALOG brings the address of the caller's own structure, not of a copy.
    EXPECT_EQ(record.initParam, reinterpret_cast<LPARAM>(&request));
    // The list box question is expected too: the hook hears it but answers 0, which leaves the
    // list white, as checked below.
    for (const UINT asked :
         {WM_CTLCOLORDLG, WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT, WM_CTLCOLORBTN, WM_CTLCOLORLISTBOX}) {
        EXPECT_TRUE(std::find(record.messages.begin(), record.messages.end(), asked) !=
                    record.messages.end())
            << std::hex << asked;
    }
    EXPECT_EQ(face, RGB(0, 128, 128));
    EXPECT_EQ(field, RGB(0, 128, 128));
    EXPECT_EQ(list, RGB(255, 255, 255));
    // Deleted after the run, because the dialog paints with the brush as long as it is open.
    DeleteObject(Hooked().brush);
}

TEST_F(FileDialogTest, BadRequestsFailWithTheirErrorAndShowNothing) {
    // Made and destroyed at once to get a handle that once named a window and no longer does, for
    // the case of the owner that is gone.
    const HWND gone = harness::MakeLogWindow("Gone", WS_OVERLAPPEDWINDOW, {0, 0, 100, 100});
    DestroyWindow(gone);
    // A module without resources, and a block of zeros where a template should be.
    static constexpr resource::ResourceTable kNothing{nullptr, 0};
    const HINSTANCE empty =
        resource::RegisterModuleResources(kNothing, resource::ModuleRole::Library);
    const HGLOBAL zeros = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
    struct Case {
        const char* what;
        // Breaks one thing in a request that is otherwise good, so that the error can be put down
        // to that thing.
        std::function<void(OPENFILENAMEA&)> spoil;
        DWORD error;
    };
    const Case cases[] = {
        {"size", [](OPENFILENAMEA& r) { r.lStructSize = sizeof r + 4; }, CDERR_STRUCTSIZE},
        {"no file buffer", [](OPENFILENAMEA& r) { r.lpstrFile = nullptr; }, CDERR_INITIALIZATION},
        {"no room", [](OPENFILENAMEA& r) { r.nMaxFile = 0; }, CDERR_INITIALIZATION},
        {"no hook", [](OPENFILENAMEA& r) { r.Flags |= OFN_ENABLEHOOK; }, CDERR_NOHOOK},
        {"no module", [](OPENFILENAMEA& r) { r.Flags |= OFN_ENABLETEMPLATE; }, CDERR_NOHINSTANCE},
        {"no template name",
         [&](OPENFILENAMEA& r) {
             r.Flags |= OFN_ENABLETEMPLATE;
             r.hInstance = empty;
         },
         CDERR_NOTEMPLATE},
        {"no such template",
         [&](OPENFILENAMEA& r) {
             r.Flags |= OFN_ENABLETEMPLATE;
             // A registered module, so the search gets past the module check and fails on the
             // template's name: not given in the case before, not found here.
             r.hInstance = empty;
             r.lpTemplateName = "FILEDIALOG";
         },
         CDERR_FINDRESFAILURE},
        {"gone owner", [&](OPENFILENAMEA& r) { r.hwndOwner = gone; }, CDERR_DIALOGFAILURE},
        {"no template in the block",
         [&](OPENFILENAMEA& r) {
             r.Flags |= OFN_ENABLETEMPLATEHANDLE;
             // With OFN_ENABLETEMPLATEHANDLE this field carries the memory block that holds the
             // template, not a module.
             r.hInstance = reinterpret_cast<HINSTANCE>(zeros);
         },
         CDERR_LOADRESFAILURE},
    };
    for (const Case& test : cases) {
        OPENFILENAMEA request = Request(0);
        test.spoil(request);
        // Called directly and not through Run: no dialog appears, so there is nothing for a script
        // to act on.
        EXPECT_FALSE(GetOpenFileNameA(&request)) << test.what;
        EXPECT_EQ(CommDlgExtendedError(), test.error) << test.what;
    }
    GlobalFree(zeros);
    resource::UnregisterModuleResources(empty);
    EXPECT_FALSE(GetSaveFileNameA(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    // None of the failed calls may leave a dialog window behind.
    EXPECT_EQ(Session::FindTopLevel("Open"), nullptr);
}

}  // namespace
}  // namespace commdlg_test
