/*
 * Derives the reciprocal from divisor, which must stay declared before it.
 */
#include "plot/percent_scale.h"

namespace quorvel {

PercentScale::PercentScale(std::int32_t maximum)
    : divisor(static_cast<std::uint64_t>(maximum)),
      reciprocal(std::numeric_limits<std::uint64_t>::max() / divisor) {}

}  // namespace quorvel
