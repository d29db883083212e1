/*
 * Delegates score colours to the band rules, so QML and C++ agree.
 */
#include "core/utils/StatusPalette.h"

#include "core/utils/ScoreBand.h"

QColor StatusPalette::scoreColor(double percentage) { return ScoreBands::colorOf(percentage); }
