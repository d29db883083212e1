/*
 * Derives the body's state flags from the followed source and the row model; every flag is false
 * while no source is followed.
 */
#include "features/student/practice/PracticeListController.h"

PracticeListController::PracticeListController(QObject *parent) : ScreenController(parent)
{
    // A change in the row count can flip empty, so it is reported as a state change.
    connect(&m_model, &RecordListModel::countChanged, this, &PracticeListController::stateChanged);
}

bool PracticeListController::loading() const
{
    return m_source && m_source->firstLoad();
}

bool PracticeListController::failed() const
{
    return m_source && m_source->hasError();
}

QString PracticeListController::errorText() const
{
    return m_source ? m_source->errorText() : QString();
}

bool PracticeListController::empty() const
{
    // Empty needs a fetched value with zero rows, so an error or a first load never shows the
    // empty view.
    return m_source && m_source->hasValue() && m_model.count() == 0;
}

void PracticeListController::refresh()
{
    if (m_source)
        m_source->reload();
}
