/*
 * Owns both tab states and the current tab index. A tab's source starts when that tab is shown,
 * which happens on component completion or on a switch, and the refresh actions invalidate
 * sources.
 */
#include "features/student/progress/StudentProgressController.h"

#include "core/navigation/Navigator.h"

StudentProgressController::StudentProgressController(QObject *parent)
    : ScreenController(parent), m_history(new ScoreHistoryState(this)), m_concepts(new ConceptsState(this))
{}

ProgressTabState *StudentProgressController::tab(int index) const
{
    // Any index other than ConceptsTab, including out-of-range ones, gives the history tab.
    return index == ConceptsTab ? static_cast<ProgressTabState *>(m_concepts) : m_history;
}

void StudentProgressController::setCurrentTab(int tab)
{
    if (tab < 0 || tab >= tabCount() || tab == m_currentTab)
        return;
    m_currentTab = tab;
    this->tab(tab)->show();
    Q_EMIT currentTabChanged();
}

void StudentProgressController::componentComplete() { tab(m_currentTab)->show(); }

void StudentProgressController::nextTab() { setCurrentTab((m_currentTab + 1) % tabCount()); }

// Adding tabCount() before the modulo keeps the result non-negative, so from tab 0 it gives (0 + 2
// - 1) % 2 = 1.
void StudentProgressController::previousTab() { setCurrentTab((m_currentTab + tabCount() - 1) % tabCount()); }

void StudentProgressController::refresh()
{
    m_history->invalidate();
    m_concepts->invalidate();
}

void StudentProgressController::refreshCurrentTab() { tab(m_currentTab)->reload(); }

void StudentProgressController::back()
{
    if (Navigator *navigator = Navigator::key())
        navigator->back();
}
