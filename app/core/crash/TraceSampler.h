#pragma once
#include <cstdint>
#include <optional>
#include <random>

// Decides which performance transactions are sent: each with probability `rate`.
class TraceSampler
{
public:
    explicit TraceSampler(double rate, std::optional<std::uint64_t> seed = std::nullopt);
    bool sample();
    double rate() const { return m_rate; }

private:
    double m_rate;
    std::mt19937_64 m_engine;
    std::uniform_real_distribution<double> m_unit{0.0, 1.0};
};
