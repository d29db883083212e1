/*
 * Holds one class's count picker: the constructor fixes the heading, pool text, accent and offered
 * counts, select changes the chosen count among those offered, and start answers the open dialog
 * with yes.
 */
#include "features/student/practice/PracticeCountPicker.h"

#include "core/navigation/Dialogs.h"

#include <algorithm>

PracticeCountPicker::PracticeCountPicker(const QString &examLabel, int classNum, int questionCount, QColor accent,
                                         QObject *parent)
    : QObject(parent),
      m_heading(examLabel + QStringLiteral(" \u00b7 Class ") + QString::number(classNum)),
      m_poolText(QString::number(questionCount) + QStringLiteral(" questions in pool")),
      m_accent(accent),
      m_offered(offeredFor(questionCount))
{
}

QList<int> PracticeCountPicker::offeredFor(int questionCount)
{
    QList<int> offered;
    for (int count : {10, 15, 20}) {
        if (count <= questionCount)
            offered.append(count);
    }
    // A pool of 12 gives {10} and 25 gives {10, 15, 20}; a pool under 10 gives one count, so 3
    // becomes 5 and 7 stays 7.
    if (offered.isEmpty())
        offered.append(std::clamp(questionCount, 5, 20));
    return offered;
}

void PracticeCountPicker::select(int count)
{
    // Re-tapping the already selected chip emits nothing.
    if (count == m_selected || !m_offered.contains(count))
        return;
    m_selected = count;
    Q_EMIT selectedCountChanged();
}

void PracticeCountPicker::start()
{
    // Without a dialog service nothing happens.
    if (Dialogs *dialogs = Dialogs::key())
        dialogs->answer(true);
}
