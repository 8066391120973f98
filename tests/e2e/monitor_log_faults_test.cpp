// The monitor's log when its disk fails it: a disk that fills, a working directory that turns
// read-only, a log deleted while the monitor runs. The monitor runs on, the log holds only whole
// entries, and once the disk takes writes again the next entries are there. The disk is a small
// file system of the test's own, which needs the right to mount one (root, as in CI).
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <regex>

#include "monitor/monitor_session.h"
#include "sample_datagrams.h"

namespace e2e {
namespace {

using quorvel::testing::DataDatagram;
using quorvel::testing::StatusText;

constexpr int kInj2Field = 2007;

// A RAM file system of a few pages, mounted on a folder for the test's time.
class SmallDisk {
  public:
    explicit SmallDisk(const std::string& folder) : path(folder) {
        mounted = mount("quorvel-test", path.c_str(), "tmpfs", 0, "size=64k,mode=0777") == 0;
        error = mounted ? 0 : errno;
    }
    ~SmallDisk() {
        if (mounted) {
            umount2(path.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted; }
    int Error() const { return error; }
    bool SetReadOnly(bool readOnly) const {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("quorvel-test", path.c_str(), "tmpfs", flags, "size=64k,mode=0777") == 0;
    }
    // Writes a filler until no byte more fits.
    void Fill() const {
        std::ofstream filler(path + "/filler", std::ios::binary);
        const std::string block(512, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            filler.flush();
        }
    }
    void Empty() const { std::remove((path + "/filler").c_str()); }

  private:
    std::string path;
    bool mounted = false;
    int error = 0;
};

class X11MonitorLogFaultsTest : public MonitorSession {
  protected:
    void SetUp() override {
        MonitorSession::SetUp();
        std::filesystem::create_directory(diskPath);
        disk = std::make_unique<SmallDisk>(diskPath);
        if (!disk->Mounted()) {
            GTEST_SKIP() << "no right to mount a file system here: "
                         << std::strerror(disk->Error());
        }
        ASSERT_TRUE(StartOnFreePort("", diskPath)) << Errors();
    }
    void TearDown() override {
        monitor.reset();
        disk.reset();
    }

    std::string DiskLog() const { return ReadText(diskPath + "/Quorvel.Txt"); }

    // Sends the datagrams, then one that changes a current, and waits until the panel shows that
    // current: the datagrams are taken one a tick, in order, so all before it were read.
    bool SendAndWaitUntilRead(const std::vector<std::string>& datagrams) {
        for (const std::string& datagram : datagrams) {
            Send(datagram);
        }
        const Screenshot before = PanelShot();
        Send(DataDatagram(std::to_string(1000 + ++marker)));
        return WaitForFieldChange(before, kInj2Field);
    }

    bool WaitForLogged(const std::string& line) {
        return WaitUntil([&] { return DiskLog().find(line) != std::string::npos; });
    }

    // The log is its title and then whole entries only, each "date  time", a line, an empty line.
    static bool HoldsOnlyWholeEntries(const std::string& log) {
        static const std::regex whole(
            "Quorvel Messages:\r\n=+\r\n\r\n"
            "([A-Z][a-z]{2} [0-9]{2}\\.[A-Z][a-z]{2,3}\\.[0-9]{4}  "
            "[0-9:]{8}\r\n([^\r\n]+\r\n)+\r\n)*");
        return std::regex_match(log, whole);
    }

    std::string diskPath = folder.File("disk");
    std::unique_ptr<SmallDisk> disk;
    int marker = 0;
};

TEST_F(X11MonitorLogFaultsTest, AFullDiskTearsNoEntryAndTheNextEntriesFollowOnceThereIsRoom) {
    ASSERT_TRUE(SendAndWaitUntilRead({StatusText("before the disk fills")}));
    ASSERT_TRUE(WaitForLogged("before the disk fills"));
    disk->Fill();
    std::vector<std::string> whileFull;
    for (int i = 0; i < 12; ++i) {
        whileFull.push_back(StatusText("while the disk is full, entry " + std::to_string(i) +
                                       std::string(150, '.')));
    }
    ASSERT_TRUE(SendAndWaitUntilRead(whileFull)) << "it keeps reading datagrams";
    EXPECT_TRUE(HoldsOnlyWholeEntries(DiskLog())) << DiskLog();
    EXPECT_TRUE(monitor->Running());

    disk->Empty();
    ASSERT_TRUE(SendAndWaitUntilRead({StatusText("room again")}));
    EXPECT_TRUE(WaitForLogged("room again")) << DiskLog();
    EXPECT_TRUE(HoldsOnlyWholeEntries(DiskLog())) << DiskLog();
}

TEST_F(X11MonitorLogFaultsTest, AReadOnlyWorkingFolderDropsEntriesUntilItTakesWritesAgain) {
    ASSERT_TRUE(disk->SetReadOnly(true));
    ASSERT_TRUE(SendAndWaitUntilRead({StatusText("while read-only")}));
    EXPECT_TRUE(monitor->Running());
    ASSERT_TRUE(disk->SetReadOnly(false));
    ASSERT_TRUE(SendAndWaitUntilRead({StatusText("writable again")}));
    EXPECT_TRUE(WaitForLogged("writable again")) << DiskLog();
    EXPECT_EQ(DiskLog().find("while read-only"), std::string::npos);
    EXPECT_TRUE(HoldsOnlyWholeEntries(DiskLog())) << DiskLog();
}

TEST_F(X11MonitorLogFaultsTest, ALogDeletedWhileRunningIsMadeAgainByTheNextEntry) {
    ASSERT_EQ(std::remove((diskPath + "/Quorvel.Txt").c_str()), 0);
    ASSERT_TRUE(SendAndWaitUntilRead({StatusText("after the delete")}));
    EXPECT_TRUE(WaitForLogged("after the delete"));
    EXPECT_TRUE(monitor->Running());
}

}  // namespace
}  // namespace e2e
