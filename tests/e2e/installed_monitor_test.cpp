// The monitor as it is installed. `cmake --install` puts this build under a prefix of the test's
// own, and the tree is then moved elsewhere as a whole, so that the programs can only find what
// they need relative to themselves. With QUORVEL_INSTALLED_PREFIX set, the tree tested is the one
// there instead (scripts/package-check.sh sets it to the installed package's /usr).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "monitor/monitor_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class InstalledTree {
  public:
    InstalledTree() {
        if (const char* given = std::getenv("QUORVEL_INSTALLED_PREFIX"); given != nullptr) {
            prefix = given;
            return;
        }
        const std::string installed = folder.File("installed");
        if (!Install(installed)) {
            problem = "cmake --install failed: " + ReadText(folder.File("install-out.txt")) +
                      ReadText(folder.File("install-err.txt"));
            return;
        }
        std::error_code error;
        fs::rename(installed, folder.Path() / "moved", error);
        if (error) {
            problem = "the tree could not be moved: " + error.message();
            return;
        }
        prefix = folder.Path() / "moved";
    }

    fs::path prefix;
    std::string problem;  // why there is no tree

  private:
    // Every test runs in a process of its own, and cmake --install writes its manifest into the
    // build folder: installs from parallel tests take turns.
    bool Install(const std::string& into) const {
        const int lock = ::open(QUORVEL_BUILD_DIR "/test-install.lock", O_RDWR | O_CREAT | O_CLOEXEC,
                                0644);
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
            if (lock >= 0) ::close(lock);
            return false;
        }
        ChildProcess install(QUORVEL_CMAKE_COMMAND, {"--install", QUORVEL_BUILD_DIR, "--prefix", into},
                             "", folder.File("install-err.txt"), {}, folder.File("install-out.txt"));
        const bool installed = install.WaitForExit(Milliseconds(180000)) == 0;
        ::close(lock);
        return installed;
    }

    quorvel::testing::TempFolder folder;
};

const InstalledTree& Tree() {
    static const InstalledTree tree;
    return tree;
}

// Runs a program of the tree without a display; its exit status and standard output.
std::pair<std::optional<int>, std::string> RunProgram(const fs::path& program,
                                                      const std::vector<std::string>& arguments) {
    const quorvel::testing::TempFolder folder;
    ChildProcess child(program.string(), arguments, "", folder.File("err.txt"), {},
                       folder.File("out.txt"));
    const std::optional<int> status = child.WaitForExit();
    return {status, ReadText(folder.File("out.txt"))};
}

TEST(InstalledTreeTest, HoldsEveryProgramLibraryAndFileWhereTheDesktopLooks) {
    const InstalledTree& tree = Tree();
    ASSERT_TRUE(tree.problem.empty()) << tree.problem;
    std::vector<std::string> expected = {
        "bin/quorvel",
        "bin/quorvel-feed",
        "bin/quorvel-notepad",
        "bin/quorvel-demo",
        "lib/quorvel/userbtn.dll.so",
        "lib/quorvel/anamtr.dll.so",
        "share/quorvel/quorvel.wav",
        "share/applications/quorvel.desktop",
        "share/metainfo/org.quorvel.quorvel.metainfo.xml",
        "share/man/man1/quorvel.1.gz",
        "share/man/man1/quorvel-feed.1.gz",
        "share/doc/quorvel/README.md",
    };
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        expected.push_back("share/icons/hicolor/" + name + "/apps/quorvel.png");
    }
    // Every library the build puts beside the programs for them to load (the printer drivers
    // among them) is installed with them.
    for (const fs::directory_entry& entry : fs::directory_iterator(QUORVEL_PROGRAM_DIR)) {
        if (entry.path().extension() == ".so") {
            expected.push_back("lib/quorvel/" + entry.path().filename().string());
        }
    }
    for (const std::string& file : expected) {
        EXPECT_TRUE(fs::is_regular_file(tree.prefix / file)) << file;
    }
    EXPECT_FALSE(fs::exists(tree.prefix / "bin" / "quorvel.wav"));
    EXPECT_FALSE(fs::exists(tree.prefix / "bin" / "userbtn.dll.so"));
}

// The files of ours that the software catalogue reads, copied from the tree into a tree of their
// own: an installed /usr holds other packages' entries too, which are not ours to validate.
void CopyCatalogueFiles(const fs::path& from, const fs::path& to) {
    std::vector<fs::path> files = {"share/metainfo/org.quorvel.quorvel.metainfo.xml",
                                   "share/applications/quorvel.desktop"};
    for (const fs::directory_entry& size : fs::directory_iterator(from / "share/icons/hicolor")) {
        const fs::path icon = fs::relative(size.path() / "apps" / "quorvel.png", from);
        if (fs::exists(from / icon)) {
            files.push_back(icon);
        }
    }
    for (const fs::path& file : files) {
        fs::create_directories((to / file).parent_path());
        fs::copy_file(from / file, to / file);
    }
}

TEST(InstalledTreeTest, TheCatalogueEntryValidatesWithItsDesktopEntryAndIcons) {
    const InstalledTree& tree = Tree();
    ASSERT_TRUE(tree.problem.empty()) << tree.problem;
    const quorvel::testing::TempFolder folder;
    const fs::path ours = folder.Path() / "usr";
    ASSERT_NO_THROW(CopyCatalogueFiles(tree.prefix, ours));
    const auto [status, out] = RunProgram(
        QUORVEL_APPSTREAMCLI, {"validate-tree", "--no-net", "--strict", "--no-color", ours.string()});
    EXPECT_EQ(status, 0) << out;
}

TEST(InstalledTreeTest, ItsProgramsTellTheirVersion) {
    const InstalledTree& tree = Tree();
    ASSERT_TRUE(tree.problem.empty()) << tree.problem;
    for (const std::string name : {"quorvel", "quorvel-feed"}) {
        SCOPED_TRACE(name);
        const auto [status, out] = RunProgram(tree.prefix / "bin" / name, {"--version"});
        EXPECT_EQ(status, 0);
        EXPECT_EQ(out.rfind(name + " ", 0), 0u) << out;
    }
}

// The shared objects of ours a running program has loaded, by file name.
std::map<std::string, fs::path> LoadedLibraries(pid_t pid) {
    std::map<std::string, fs::path> loaded;
    std::istringstream maps(ReadText("/proc/" + std::to_string(pid) + "/maps"));
    for (std::string line; std::getline(maps, line);) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos && line.ends_with(".so")) {
            const fs::path file = line.substr(path);
            loaded[file.filename().string()] = file;
        }
    }
    return loaded;
}

class InstalledMonitorTest : public MonitorSession {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Tree().problem.empty()) << Tree().problem;
        monitorProgram = (Tree().prefix / "bin" / "quorvel").string();
        // Nothing but the program's own place leads it to its libraries.
        monitorEnvironment = {"LD_LIBRARY_PATH="};
        MonitorSession::SetUp();
    }
};

TEST_F(InstalledMonitorTest, FindsItsLibrariesAndItsAlertInTheTree) {
    StartMonitor({"0"});
    ASSERT_TRUE(WaitForPanel()) << Errors();
    // Unconnected, the first tick logs an entry, and its alert plays: the wave is neither in the
    // working directory nor beside the program, only in share/quorvel.
    EXPECT_TRUE(WaitUntil([&] { return SoundBytes() > 0; })) << Log() << Errors();
    const std::map<std::string, fs::path> loaded = LoadedLibraries(monitor->Pid());
    for (const std::string name : {"userbtn.dll.so", "anamtr.dll.so"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(loaded.count(name), 1u);
        EXPECT_TRUE(fs::equivalent(loaded.at(name), Tree().prefix / "lib" / "quorvel" / name))
            << loaded.at(name);
    }
}

}  // namespace
}  // namespace e2e
