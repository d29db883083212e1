#include "shared/rules/ScoreBand.h"

#include "core/theme/AppTheme.h"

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
        return AppTheme::success();
    case ScoreBand::Middling:
        return AppTheme::warning();
    case ScoreBand::Poor:
        break;
    }
    return AppTheme::error();
}
