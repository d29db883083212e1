#pragma once
#include <algorithm>

// The one place that decides the width classes and page insets.
namespace WidthClass {
inline constexpr double narrowMax = 720;

// Wider than 720 logical px is wide; exactly 720 is narrow.
constexpr bool isWide(double windowWidth) { return windowWidth > narrowMax; }

// Horizontal page inset: content centred at most 800 wide, at least 16 on each side.
constexpr double pagePadding(double windowWidth) { return std::max(16.0, (windowWidth - 800.0) / 2.0); }
} // namespace WidthClass
