#pragma once
#include <QColor>

// The score bands shared by the gauge, the result cards and the progress figures, always
// decided on the unrounded percentage.
enum class ScoreBand { Good, Middling, Poor };

namespace ScoreBands {
// 80 or more is good, 50 or more middling, anything else (not a number too) poor.
ScoreBand of(double percentage);
QColor color(ScoreBand band);
inline QColor colorOf(double percentage) { return color(of(percentage)); }
} // namespace ScoreBands
