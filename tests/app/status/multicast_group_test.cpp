/*
 * Feeds profile-style texts to MulticastGroup::FromText and checks four answers per text: whether
 * a group was named, whether it is usable, and the two addresses. Named and valid are separate
 * answers, so a mistyped group can be told apart from a missing one. Blank text is neither.
 */
#include "status/multicast_group.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(MulticastGroup, ReadsAGroupAndTheInterfaceToJoinItOn) {
    struct Case {
        const char* text;
        bool named, valid;
        std::uint32_t address, interfaceAddress;
    };
    const Case cases[] = {
        {"", false, false, 0, 0},
        {"  ", false, false, 0, 0},
        {"239.77.1.2", true, true, 0xEF4D0102, 0},
        {" 239.77.1.2@127.0.0.1 ", true, true, 0xEF4D0102, 0x7F000001},
        {"224.0.0.1", true, true, 0xE0000001, 0},
        {"239.255.255.255", true, true, 0xEFFFFFFF, 0},
        {"223.255.255.255", true, false, 0, 0},
        {"240.0.0.1", true, false, 0, 0},
        {"10.1.2.3", true, false, 0, 0},
        {"239.77.1.2@", true, false, 0, 0},
        {"239.77.1.2@desk", true, false, 0, 0},
        {"239.77.1.2@239.1.1.1", true, false, 0, 0},
        {"group", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MulticastGroup group = MulticastGroup::FromText(c.text);
        EXPECT_EQ(group.IsNamed(), c.named);
        EXPECT_EQ(group.IsValid(), c.valid);
        EXPECT_EQ(group.Address(), c.address);
        EXPECT_EQ(group.InterfaceAddress(), c.interfaceAddress);
    }
}

}  // namespace
}  // namespace quorvel
