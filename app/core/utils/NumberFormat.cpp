/*
 * Formats numbers for display, showing the dash for NaN and infinities and never a negative zero.
 */
#include "core/utils/NumberFormat.h"

#include <cmath>

namespace {
const QString notANumber = QStringLiteral("\u2014");
}

// std::round already rounds halves away from zero.
double NumberFormat::roundHalfAwayFromZero(double value) { return std::round(value); }

QString NumberFormat::wholePercent(double value)
{
    if (!std::isfinite(value))
        return notANumber;
    const double rounded = roundHalfAwayFromZero(value);
    // -0.4 rounds to -0: show it as 0.
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 0) + QLatin1Char('%');
}

QString NumberFormat::oneDecimal(double value)
{
    if (!std::isfinite(value))
        return notANumber;
    // QString::number does the rounding; a value such as -0.04 gives "-0.0", which the next check
    // turns into "0.0".
    QString text = QString::number(value, 'f', 1);
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    return text;
}

QString NumberFormat::oneDecimalPercent(double value)
{
    if (!std::isfinite(value))
        return notANumber;
    return oneDecimal(value) + QLatin1Char('%');
}
