#pragma once
#include <QByteArray>
#include <QColor>
#include <QSize>

namespace TestPictures {
// A PNG of one colour with a darker border, for figure tests.
QByteArray png(QSize size, QColor fill);
} // namespace TestPictures
