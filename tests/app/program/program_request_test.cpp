/*
 * Checks how RequestOf sorts the program's arguments into running, showing usage or version, or
 * refusing an unknown option. Each row lists the arguments after the program name; the loop builds
 * a full argv from them and compares the answer. Option names must match whole and in lower case.
 */
#include "program/program_request.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

TEST(ProgramRequest, OnlyAFirstArgumentStartingWithTwoDashesIsAnOption) {
    struct Case {
        std::vector<const char*> arguments;
        ProgramRequest request;
    };
    const Case cases[] = {
        {{}, ProgramRequest::Run},
        {{"12345"}, ProgramRequest::Run},
        {{"12345", "--help"}, ProgramRequest::Run},  // what follows the port is ignored
        {{"-5"}, ProgramRequest::Run},               // a negative port, told as out of range
        {{"-h"}, ProgramRequest::Run},               // no number: the default port, told
        {{" --help"}, ProgramRequest::Run},
        {{""}, ProgramRequest::Run},
        {{"--help"}, ProgramRequest::ShowUsage},
        {{"--help", "12345"}, ProgramRequest::ShowUsage},
        {{"--version"}, ProgramRequest::ShowVersion},
        {{"--verbose"}, ProgramRequest::UnknownOption},
        {{"--help=all"}, ProgramRequest::UnknownOption},
        {{"--HELP"}, ProgramRequest::UnknownOption},
        {{"--"}, ProgramRequest::UnknownOption},
        {{"--5"}, ProgramRequest::UnknownOption},
    };
    for (const Case& c : cases) {
        // The program name takes index 0, so a row's first argument lands at index 1, and an empty
        // row gives a count of 1.
        std::vector<const char*> argv = {"quorvel"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // An empty row has no element 0 to read.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
        EXPECT_EQ(RequestOf(static_cast<int>(argv.size()), argv.data()), c.request);
    }
}

}  // namespace
}  // namespace quorvel
