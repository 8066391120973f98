// Percentages of the largest sample: the same whole numbers, truncated toward zero, as the 64-bit
// quotient 100 × sample ÷ maximum, for the currents a beam gives and for the extremes of 32 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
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

// 97 and 195 among them: 100 ÷ maximum as a double falls short of the exact ratio, so that the
// sample times that ratio misses whole percentages (97 of 97 would be 99).
const std::vector<std::int32_t> kMaxima = {
    1, 2, 3, 7, 97, 99, 100, 101, 195, 997, 1480, 4000, 65535, 1000003, 21474836, kMost - 1, kMost};

// The samples at which the quotient reaches each percentage from first to last, and their
// neighbours: near each of them the percentage changes.
std::vector<std::int32_t> SamplesAtSteps(std::int32_t maximum, std::int64_t first,
                                         std::int64_t last) {
    std::vector<std::int32_t> samples;
    for (std::int64_t percent = first; percent <= last; ++percent) {
        const std::int64_t step = percent * maximum / 100;
        for (std::int64_t sample = step - 2; sample <= step + 2; ++sample) {
            if (sample >= kLeast && sample <= kMost) {
                samples.push_back(static_cast<std::int32_t>(sample));
            }
        }
    }
    return samples;
}

TEST(PercentScaleTest, EveryStepOfThePercentageFallsWhereTheDivisionPutsIt) {
    for (const std::int32_t maximum : kMaxima) {
        SCOPED_TRACE(maximum);
        const PercentScale scale(maximum);
        std::vector<std::int32_t> samples = SamplesAtSteps(maximum, -101, 101);
        samples.insert(samples.end(), {kLeast, kLeast + 1, -1, 0, 1, kMost - 1, kMost});
        for (const std::int32_t sample : samples) {
            ASSERT_EQ(scale.Of(sample), Quotient(sample, maximum)) << "sample " << sample;
        }
    }
}

// A whole row scaled at once gives each sample the percentage it has on its own: rows of
// currents, rows reaching to the largest percentages taken several at a time and just past them,
// and rows with the extremes of 32 bits.
TEST(PercentScaleTest, ARowScaledAtOnceGivesEverySampleItsOwnPercentage) {
    constexpr std::size_t kRow = 360;
    for (const std::int32_t maximum : kMaxima) {
        SCOPED_TRACE(maximum);
        const PercentScale scale(maximum);
        std::vector<std::int32_t> samples = SamplesAtSteps(maximum, -101, 101);
        for (const std::int64_t edge : {-2000001, 1999999}) {
            const std::vector<std::int32_t> far = SamplesAtSteps(maximum, edge, edge + 2);
            samples.insert(samples.end(), far.begin(), far.end());
        }
        samples.insert(samples.end(), {kLeast, kMost});
        for (std::size_t first = 0; first < samples.size(); first += kRow / 2) {
            std::int32_t row[kRow] = {};
            for (std::size_t i = 0; i < kRow; ++i) {
                row[i] = samples[(first + i) % samples.size()];
            }
            std::int32_t scaled[kRow];
            std::copy(row, row + kRow, scaled);
            scale.Apply(scaled);
            for (std::size_t i = 0; i < kRow; ++i) {
                ASSERT_EQ(scaled[i], Quotient(row[i], maximum)) << "sample " << row[i];
            }
        }
    }
}

}  // namespace
}  // namespace quorvel
