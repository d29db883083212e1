/*
 * Looks up the tab's source on first need and follows it, calling takeValue() and emitting
 * stateChanged on each change. Placeholders, failure and error text are worked out from that
 * source. show() starts watching it only once.
 */
#include "features/student/progress/ProgressTabState.h"

ProgressTabState::ProgressTabState(QObject *parent) : QObject(parent), m_rows(new RecordListModel(this)) {}

DataSourceBase *ProgressTabState::source()
{
    // The lookup runs again on each call until a scope yields a source, and a source is followed
    // only once. The QPointer clears if the source is destroyed.
    if (!m_source) {
        m_source = findSource();
        if (m_source)
            follow();
    }
    return m_source;
}

void ProgressTabState::follow()
{
    connect(m_source, &DataSourceBase::changed, this, [this] {
        if (m_source && m_source->hasValue())
            takeValue();
        Q_EMIT stateChanged();
    });
    // A source kept from an earlier visit shows its value at once.
    if (m_source->hasValue())
        takeValue();
    Q_EMIT stateChanged();
}

bool ProgressTabState::hasValue() const { return m_source && m_source->hasValue(); }

bool ProgressTabState::placeholders() const { return !hasValue() && !failed(); }

bool ProgressTabState::failed() const { return m_source && m_source->hasError(); }

QString ProgressTabState::errorText() const { return m_source ? m_source->errorText() : QString(); }

void ProgressTabState::show()
{
    if (m_shown)
        return;
    m_shown = true;
    if (DataSourceBase *s = source())
        s->watch(this);
    Q_EMIT stateChanged();
}

void ProgressTabState::reload() { invalidate(); }

void ProgressTabState::invalidate()
{
    if (DataSourceBase *s = source())
        s->invalidate();
}
