// Samples as whole percentages of the largest one, truncated toward zero, exactly as the 64-bit
// quotient 100 × sample ÷ maximum gives them. A plot scales all 360 of its points on every paint,
// and a catch-up paints tens of thousands of times: a division per point would be the dearest
// arithmetic of the paint, so the divisor's reciprocal is worked out once and each quotient
// comes from a multiplication, corrected by one where the reciprocal falls short.
#pragma once

#include <algorithm>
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

  private:
    // The high 64 bits of the 128-bit product.
    static std::uint64_t HighHalf(std::uint64_t a, std::uint64_t b) {
        __extension__ using Wide = unsigned __int128;
        return static_cast<std::uint64_t>((static_cast<Wide>(a) * b) >> 64);
    }

    std::uint64_t divisor;
    std::uint64_t reciprocal;  // floor((2^64 - 1) / divisor)
};

}  // namespace quorvel
