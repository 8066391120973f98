// Percentages of the largest sample: the same whole numbers, truncated toward zero, as the 64-bit
// quotient 100 × sample ÷ maximum, for the currents a beam gives and for the extremes of 32 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "plot/percent_scale.h"

namespace quorvel {
namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

std::int32_t Quotient(std::int32_t sample, std::int32_t maximum) {
    const std::int64_t percent = static_cast<std::int64_t>(sample) * 100 / maximum;
    return static_cast<std::int32_t>(
        std::max<std::int64_t>(kLeast, std::min<std::int64_t>(kMost, percent)));
}

TEST(PercentScaleTest, KnownCurrentsGiveTheirTruncatedPercentages) {
    struct Case {
        std::int32_t sample;
        std::int32_t maximum;
        std::int32_t percent;
    };
    const Case cases[] = {
        {1999, 4000, 49},    {4000, 4000, 100},     {0, 4000, 0},
        {-400, 4000, -10},   {-1999, 4000, -49},    {1, 3, 33},
        {2, 3, 66},          {1479, 1480, 99},      {750, 750, 100},
        {kMost, kMost, 100}, {kLeast, 1, kLeast},   {kMost, 1, kMost},
        {-5, 1, -500},       {kLeast, kMost, -100},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.sample << " of " << test.maximum);
        EXPECT_EQ(PercentScale(test.maximum).Of(test.sample), test.percent);
    }
}

// Near every multiple of the maximum the quotient changes: the samples on either side of each
// step, over maxima of every size, find it where the division does.
TEST(PercentScaleTest, EveryStepOfThePercentageFallsWhereTheDivisionPutsIt) {
    const std::vector<std::int32_t> maxima = {
        1, 2, 3, 7, 99, 100, 101, 997, 1480, 4000, 65535, 1000003, 21474836, kMost - 1, kMost};
    for (const std::int32_t maximum : maxima) {
        SCOPED_TRACE(maximum);
        const PercentScale scale(maximum);
        for (std::int64_t percent = -101; percent <= 101; ++percent) {
            // The sample at which the quotient reaches percent, and its neighbours.
            const std::int64_t step = percent * maximum / 100;
            for (std::int64_t sample = step - 2; sample <= step + 2; ++sample) {
                if (sample < kLeast || sample > kMost) {
                    continue;
                }
                const auto value = static_cast<std::int32_t>(sample);
                ASSERT_EQ(scale.Of(value), Quotient(value, maximum)) << "sample " << value;
            }
        }
        for (const std::int32_t sample : {kLeast, kLeast + 1, -1, 0, 1, kMost - 1, kMost}) {
            ASSERT_EQ(scale.Of(sample), Quotient(sample, maximum)) << "sample " << sample;
        }
    }
}

}  // namespace
}  // namespace quorvel
