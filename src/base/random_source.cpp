/*
 * Seeds the run's generator from a 64-bit seed folded into 32 bits.
 */
#include "base/random_source.h"

namespace shootout {

SeededRandomSource::SeededRandomSource(std::uint64_t seed)
    : engine_(static_cast<std::uint32_t>(seed ^ (seed >> 32))) {}

}  // namespace shootout
