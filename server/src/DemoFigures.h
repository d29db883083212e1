#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kestrova::server {

// The pictures that demo questions show: (media name, PNG bytes).
class DemoFigures {
public:
    static std::vector<std::pair<std::string, std::string>> all();
};

} // namespace kestrova::server
