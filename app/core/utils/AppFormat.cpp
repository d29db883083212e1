/*
 * Forwards each QML call unchanged to the shared number and error-text rules, so QML and C++ show
 * identical texts.
 */
#include "core/utils/AppFormat.h"

#include "core/network/ErrorText.h"
#include "core/utils/NumberFormat.h"

QString AppFormat::wholePercent(double value) { return NumberFormat::wholePercent(value); }
QString AppFormat::oneDecimal(double value) { return NumberFormat::oneDecimal(value); }
QString AppFormat::oneDecimalPercent(double value) { return NumberFormat::oneDecimalPercent(value); }
QString AppFormat::errorText(const QString &text) { return ErrorText::withoutMarker(text); }
