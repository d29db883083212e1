#include "core/crash/TraceSampler.h"

#include <algorithm>

// The rate is clamped to [0, 1]. A seed makes the draws repeatable, and without one the engine is
// seeded from random_device.
TraceSampler::TraceSampler(double rate, std::optional<std::uint64_t> seed)
    : m_rate(std::clamp(rate, 0.0, 1.0))
    , m_engine(seed ? *seed : std::random_device{}())
{
}

// Rates of 0 and 1 answer without drawing; otherwise the result is true when a uniform draw in [0,
// 1) falls below the rate.
bool TraceSampler::sample()
{
    if (m_rate <= 0.0)
        return false;
    if (m_rate >= 1.0)
        return true;
    return m_unit(m_engine) < m_rate;
}
