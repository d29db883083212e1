#pragma once
#include <QString>

// Number texts shown to the student.
namespace NumberFormat {
// Halves go away from zero: 2.5 -> 3, -2.5 -> -3.
double roundHalfAwayFromZero(double value);
// "80%" for 79.5; "—" for a value that is not a finite number.
QString wholePercent(double value);
// One decimal, halves away from zero on the stored value: 79.96 -> "80.0"; never "-0.0".
QString oneDecimal(double value);
// "80.0%" for 79.96; "—" for a value that is not a finite number.
QString oneDecimalPercent(double value);
} // namespace NumberFormat
