#pragma once
#include <nlohmann/json.hpp>

// The modules loaded now (executable and shared libraries) with their load address, size and
// build id, so that the service can map raw stack addresses to symbols. Home-directory paths
// are shortened to "~". An empty array where the platform gives none.
namespace DebugImages {
nlohmann::ordered_json loaded();
}
