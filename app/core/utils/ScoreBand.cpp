#include "core/utils/ScoreBand.h"

#include "core/utils/StatusPalette.h"

ScoreBand ScoreBands::of(double percentage)
{
    // Written so that NaN fails both comparisons and lands in the poor band.
    if (percentage >= 80)
        return ScoreBand::Good;
    if (percentage >= 50)
        return ScoreBand::Middling;
    return ScoreBand::Poor;
}

QColor ScoreBands::color(ScoreBand band)
{
    switch (band) {
    case ScoreBand::Good:
        return StatusPalette::green();
    case ScoreBand::Middling:
        return StatusPalette::amber();
    case ScoreBand::Poor:
        break;
    }
    return StatusPalette::red();
}
