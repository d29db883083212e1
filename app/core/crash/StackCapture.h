#pragma once
#include <nlohmann/json.hpp>

// The calling thread's stack as report frames (outermost call first), where the platform
// gives one; an empty array elsewhere.
namespace StackCapture {
nlohmann::ordered_json currentFrames(int skip = 1);
}
