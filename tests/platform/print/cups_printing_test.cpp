// Printing through a real CUPS scheduler that the test starts for itself: the profile's default
// printer from the server's default destination, the destination's default paper, jobs that
// arrive titled with the document's name as PDF, and a job cancelled while it is sent, which
// leaves no job waiting in the server and prints nothing.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "printed_document.h"
#include "private_cups_server.h"
#include "temp_folder.h"
#include "win/gdi.h"
#include "win/kernel.h"

namespace {

using namespace win;
using quorvel::testing::PrivateCupsServer;

constexpr auto kJobLimit = std::chrono::seconds(60);

struct JobSeen {
    int id;
    std::string title;
    std::string format;
    ipp_jstate_t state;
};

std::vector<JobSeen> Jobs(const char* queue, int which) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, which);
    std::vector<JobSeen> seen;
    for (int i = 0; i < count; ++i) {
        seen.push_back({jobs[i].id, jobs[i].title, jobs[i].format, jobs[i].state});
    }
    cupsFreeJobs(count, jobs);
    // In the order they were made: the server lists them in an order of its own.
    std::sort(seen.begin(), seen.end(),
              [](const JobSeen& a, const JobSeen& b) { return a.id < b.id; });
    return seen;
}

std::string PrintedText(const std::filesystem::path& file) {
    const auto printed = quorvel::testing::ReadPdf(file);
    std::string text;
    for (const auto& word : printed.words) {
        text += (text.empty() ? "" : " ") + word.text;
    }
    return text;
}

class CupsPrinting : public testing::Test {
  protected:
    CupsPrinting() {
        // The server's address, and no connection left from a server of an earlier test.
        cupsSetServer(nullptr);
        setenv("QUORVEL_PROFILE", folder.File("win.ini").c_str(), 1);
    }
    ~CupsPrinting() override { unsetenv("QUORVEL_PROFILE"); }

    void SetUp() override {
        ASSERT_TRUE(server.Ready()) << "cupsd did not start";
        ASSERT_TRUE(server.AddPdfQueue("Office"));
    }

    // Waits until the queue has that many completed jobs; they, oldest first.
    std::vector<JobSeen> CompletedJobs(const char* queue, std::size_t count) {
        const auto limit = std::chrono::steady_clock::now() + kJobLimit;
        std::vector<JobSeen> done;
        while ((done = Jobs(queue, CUPS_WHICHJOBS_COMPLETED)).size() < count &&
               std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done;
    }

    static int PrintPage(const char* driver, const char* device, const char* port,
                         const char* title, const char* text) {
        const HDC dc = CreateDCA(driver, device, port, nullptr);
        if (dc == nullptr) {
            return SP_ERROR;
        }
        int result = Escape(dc, STARTDOC, static_cast<int>(std::strlen(title)), title, nullptr);
        if (result > 0) {
            TextOutA(dc, 300, 300, text, -1);
            Escape(dc, NEWFRAME, 0, nullptr, nullptr);
            result = Escape(dc, ENDDOC, 0, nullptr, nullptr);
        }
        DeleteDC(dc);
        return result;
    }

    quorvel::testing::TempFolder folder;
    PrivateCupsServer server;
};

TEST_F(CupsPrinting, TheDefaultDestinationAnswersForAProfileWithoutADeviceEntry) {
    char entry[80] = {};
    EXPECT_EQ(GetProfileStringA("windows", "Device", "", entry, sizeof entry), 17u);
    EXPECT_STREQ(entry, "Office,PDF,Office");
    // An entry of the file wins.
    WriteProfileStringA("windows", "Device", "Laser,PS,LPT1:");
    GetProfileStringA("windows", "Device", "", entry, sizeof entry);
    EXPECT_STREQ(entry, "Laser,PS,LPT1:");
    // The destination's default paper is the page: the queue's model prints on Letter.
    const HDC dc = CreateDCA("PDF", "Office", "Office", nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3300);
    DeleteDC(dc);
}

TEST_F(CupsPrinting, JobsArriveTitledWithTheDocumentsNameAsPdf) {
    ASSERT_TRUE(server.AddPdfQueue("Lab"));
    EXPECT_GT(PrintPage("PDF", "Office", "Office", "Output", "sent to the queue by name"), 0);
    EXPECT_GT(PrintPage("PDF", "Laser", "LPT1:", "Plot", "sent to the default"), 0);
    EXPECT_GT(PrintPage("PS", "Lab", "Lab", "Output", "sent as PostScript"), 0);

    const auto office = CompletedJobs("Office", 2);
    ASSERT_EQ(office.size(), 2u);
    EXPECT_EQ(office[0].title, "Output");
    EXPECT_EQ(office[1].title, "Plot");
    EXPECT_EQ(office[0].format, "application/pdf");
    const auto lab = CompletedJobs("Lab", 1);
    ASSERT_EQ(lab.size(), 1u);
    EXPECT_EQ(lab[0].format, "application/postscript");

    // Each queue's device file holds its last job's page, with its text (the queues print PDF,
    // whatever they were sent).
    EXPECT_EQ(PrintedText(server.Output("Office")), "sent to the default");
    EXPECT_EQ(PrintedText(server.Output("Lab")), "sent as PostScript");
}

// The abort procedure lets the job's first chunk go and cancels before the second.
int abortCalls = 0;
BOOL CancelAtTheSecondChunk(HDC, int) {
    return ++abortCalls < 3 ? TRUE : FALSE;
}

TEST_F(CupsPrinting, AJobCancelledWhileItIsSentLeavesNoJobAndNoPrint) {
    const HDC dc = CreateDCA("PDF", "Office", "Office", nullptr);
    SetAbortProc(dc, &CancelAtTheSecondChunk);
    ASSERT_GT(Escape(dc, STARTDOC, 6, "Output", nullptr), 0);
    // A picture that does not compress, so the document takes several chunks.
    const HDC picture = CreateCompatibleDC(dc);
    const HBITMAP noise = CreateCompatibleBitmap(dc, 600, 600);
    SelectObject(picture, noise);
    unsigned state = 12345;
    for (int y = 0; y < 600; y += 2) {
        for (int x = 0; x < 600; x += 2) {
            state = state * 1103515245u + 12345u;
            SetPixel(picture, x, y, state >> 8);
        }
    }
    StretchBlt(dc, 0, 0, 2400, 2400, picture, 0, 0, 600, 600, SRCCOPY);
    DeleteDC(picture);
    DeleteObject(noise);
    EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);  // the abort procedure's first call
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_APPABORT);
    EXPECT_EQ(abortCalls, 3);
    DeleteDC(dc);

    EXPECT_TRUE(Jobs("Office", CUPS_WHICHJOBS_ACTIVE).empty());
    for (const JobSeen& job : Jobs("Office", CUPS_WHICHJOBS_ALL)) {
        EXPECT_EQ(job.state, IPP_JSTATE_CANCELED);
    }
    EXPECT_FALSE(std::filesystem::exists(server.Output("Office")));
}

}  // namespace
