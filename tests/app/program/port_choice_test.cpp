/*
 * Table-driven checks of ChoosePort, which turns a raw command line into a port number and a
 * notice text. Each row is compared on both results, since a port can be taken with or without
 * something to tell. A second test puts the number on either side of the length limit.
 */
#include "program/port_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(PortChoice, TheLeadingNumberIsThePortAndDoubtsAreTold) {
    struct Case {
        std::string commandLine;
        int port;
        std::string notice;  // empty: nothing to tell
    };
    // An out-of-range number stays whole in port while the notice names its low 16 bits: 70000 -
    // 65536 = 4464, and -1 becomes 65535.
    const Case cases[] = {
        {"", 43981, "No TCP/IP port via\ncommand line passed.\ndefault 43981 taken."},
        {"12345", 12345, ""},
        {"12345 extra words", 12345, ""},
        {" 4000", 4000, ""},
        {"0", 0, ""},
        {"0 unconnected", 0, ""},
        {"1500uA", 1500, ""},
        {"abc", 43981, "No TCP/IP port in the\ncommand line \"abc\".\ndefault 43981 taken."},
        {"   ", 43981, "No TCP/IP port in the\ncommand line \"   \".\ndefault 43981 taken."},
        {"70000", 70000, "TCP/IP port 70000 is out of range.\nport 4464 taken."},
        {"-1", -1, "TCP/IP port -1 is out of range.\nport 65535 taken."},
        {"65535", 65535, ""},
    };
    for (const Case& c : cases) {
        const PortChoice choice = ChoosePort(c.commandLine.c_str());
        EXPECT_EQ(choice.port, c.port) << '"' << c.commandLine << '"';
        EXPECT_EQ(choice.notice, c.notice) << '"' << c.commandLine << '"';
    }
}

TEST(PortChoice, OnlyTheFirst79CharactersOfTheCommandLineCount) {
    // The digits start at index 79, the first one cut off.
    const std::string blanks(79, ' ');
    const PortChoice cut = ChoosePort((blanks + "5000").c_str());
    EXPECT_EQ(cut.port, 43981) << "the number lies past the program's copy of the line";
    EXPECT_NE(cut.notice.find("default 43981 taken."), std::string::npos);
    const PortChoice kept = ChoosePort(("5000" + blanks + "x").c_str());
    EXPECT_EQ(kept.port, 5000);
    EXPECT_EQ(kept.notice, "");
}

}  // namespace
}  // namespace quorvel
