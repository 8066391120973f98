/*
 * Parses sender lists with SenderFilter::FromText and probes the resulting filter with addresses
 * built as numbers. A list with no entries leaves the filter open, while one whose entries are
 * refused still restricts it.
 */
#include "status/sender_filter.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

constexpr std::uint32_t Address(int a, int b, int c, int d) {
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(b) << 16) |
           (static_cast<std::uint32_t>(c) << 8) | static_cast<std::uint32_t>(d);
}

TEST(SenderFilter, WithoutSendersEveryoneIsHeard) {
    for (const char* text : {"", "   ", " , "}) {
        const SenderFilter filter = SenderFilter::FromText(text);
        EXPECT_FALSE(filter.IsRestricted()) << '"' << text << '"';
        EXPECT_TRUE(filter.Accepts(Address(192, 0, 2, 7)));
    }
}

TEST(SenderFilter, NamedAddressesAndNetworksAreHeardOthersNot) {
    const SenderFilter filter =
        SenderFilter::FromText("10.1.2.3, 192.168.0.0/16;127.0.0.1\t172.16.5.0/24");
    ASSERT_TRUE(filter.IsRestricted());
    EXPECT_TRUE(filter.RejectedEntries().empty());
    struct Case {
        std::uint32_t sender;
        bool heard;
    };
    const Case cases[] = {
        {Address(10, 1, 2, 3), true},     {Address(10, 1, 2, 4), false},
        {Address(192, 168, 77, 1), true}, {Address(192, 169, 0, 1), false},
        {Address(127, 0, 0, 1), true},    {Address(172, 16, 5, 255), true},
        {Address(172, 16, 6, 1), false},  {Address(0, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filter.Accepts(c.sender), c.heard) << std::hex << c.sender;
    }
}

TEST(SenderFilter, EntriesThatAreNoAddressAcceptNothingAndAreReported) {
    const SenderFilter filter = SenderFilter::FromText(
        "control.example, 10.0.0.0/33, 10.0.0.1/x, 255.255.255.255, 1.2.3.4/");
    EXPECT_TRUE(filter.IsRestricted()) << "a mistyped list must not open the monitor to anyone";
    EXPECT_EQ(filter.RejectedEntries(),
              (std::vector<std::string>{"control.example", "10.0.0.0/33", "10.0.0.1/x",
                                        "255.255.255.255", "1.2.3.4/"}));
    EXPECT_FALSE(filter.Accepts(Address(10, 0, 0, 1)));
    EXPECT_TRUE(SenderFilter::FromText("0.0.0.0/0").Accepts(Address(8, 8, 8, 8)));
}

}  // namespace
}  // namespace quorvel
