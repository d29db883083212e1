#pragma once
#include <cmath>
#include <nlohmann/json.hpp>

// Two documents are the same when every value has the same kind (10 and 10.0 and -0 and 0 differ)
// and objects keep the same keys in the same order; nlohmann's operator== equates 1, 1u and 1.0.
inline bool sameJson(const nlohmann::ordered_json &a, const nlohmann::ordered_json &b)
{
    if (a.type() != b.type() || a.size() != b.size())
        return false;
    if (a.is_object()) {
        for (auto x = a.items().begin(), y = b.items().begin(); x != a.items().end(); ++x, ++y)
            if (x.key() != y.key() || !sameJson(x.value(), y.value()))
                return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameJson(a[i], b[i]))
                return false;
        return true;
    }
    if (a.is_number_float())
        return a.get<double>() == b.get<double>() && std::signbit(a.get<double>()) == std::signbit(b.get<double>());
    return a == b;
}
