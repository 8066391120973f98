// Samples as whole percentages of the largest one, truncated toward zero, exactly as the 64-bit
// quotient 100 × sample ÷ maximum gives them. A plot scales all 360 of its points on every paint,
// and a catch-up paints tens of thousands of times: a division per point would be the dearest
// arithmetic of the paint, so the divisor's reciprocal is worked out once and each quotient
// comes from a multiplication, corrected by one where the reciprocal falls short.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace quorvel {

class PercentScale {
  public:
    // maximum must be positive.
    explicit PercentScale(std::int32_t maximum);

    // The percentage of sample, within the range of a 32-bit integer. Inline: it runs for every
    // point of every paint.
    std::int32_t Of(std::int32_t sample) const {
        const std::uint64_t magnitude =
            100 *
            static_cast<std::uint64_t>(sample < 0 ? -static_cast<std::int64_t>(sample) : sample);
        std::uint64_t quotient = HighHalf(magnitude, reciprocal);
        // With a dividend below 2^39 that is the quotient or one less: the reciprocal is short of
        // 2^64 / divisor by less than one, which costs less than one in the quotient.
        if (magnitude - quotient * divisor >= divisor) {
            ++quotient;
        }
        const std::int64_t percent =
            sample < 0 ? -static_cast<std::int64_t>(quotient) : static_cast<std::int64_t>(quotient);
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(percent, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
    }

    // Every value becomes its percentage. Whole rows of samples are scaled at once, which the
    // compiler does several at a time: while no percentage can go beyond ±2 000 000, 100 × value
    // and the maximum are exact as doubles and so is the rounding of their quotient to the
    // nearest double (within half of 2^-32 of it), which lies at least 1 / maximum (2^-31) from
    // any whole number it is not: truncating it gives the whole percentage. Rows beyond that take
    // the exact integer way.
    template <std::size_t kCount>
    void Apply(std::int32_t (&values)[kCount]) const {
        std::int32_t smallest = values[0];
        std::int32_t largest = values[0];
        for (const std::int32_t value : values) {
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        const auto bound = static_cast<std::int64_t>(divisor) * kDoublesExactUpTo;
        if (largest <= bound && smallest >= -bound) {
            const auto maximum = static_cast<double>(divisor);
            for (std::int32_t& value : values) {
                value = static_cast<std::int32_t>(100.0 * value / maximum);
            }
            return;
        }
        for (std::int32_t& value : values) {
            value = Of(value);
        }
    }

  private:
    // Samples up to this many times the maximum have percentages of at most ±2 000 000 < 2^21.
    static constexpr std::int64_t kDoublesExactUpTo = 20000;

    // The high 64 bits of the 128-bit product.
    static std::uint64_t HighHalf(std::uint64_t a, std::uint64_t b) {
        __extension__ using Wide = unsigned __int128;
        return static_cast<std::uint64_t>((static_cast<Wide>(a) * b) >> 64);
    }

    std::uint64_t divisor;
    std::uint64_t reciprocal;  // floor((2^64 - 1) / divisor)
};

}  // namespace quorvel
