#pragma once
#include "core/navigation/ScreenController.h"
#include "features/student/progress/ConceptsState.h"
#include "features/student/progress/ScoreHistoryState.h"

#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// "My Progress": the two tabs (score history, concepts), which one is shown, and the reload
// actions. A tab's source is fetched when that tab is first shown.
class StudentProgressController : public ScreenController, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(int tabCount READ tabCount CONSTANT)
    Q_PROPERTY(ScoreHistoryState *history READ history CONSTANT)
    Q_PROPERTY(ConceptsState *concepts READ concepts CONSTANT)

public:
    enum Tab { ScoreHistoryTab = 0, ConceptsTab = 1 };
    Q_ENUM(Tab)

    explicit StudentProgressController(QObject *parent = nullptr);

    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);
    static constexpr int tabCount() { return 2; }
    ScoreHistoryState *history() const { return m_history; }
    ConceptsState *concepts() const { return m_concepts; }

    // Ctrl+Tab and Ctrl+Shift+Tab: the other tab, round the ends.
    Q_INVOKABLE void nextTab();
    Q_INVOKABLE void previousTab();
    // The app bar's refresh: the score history's source, then the concepts'.
    Q_INVOKABLE void refresh();
    // F5 / Ctrl+R: pull to refresh on the tab in view.
    Q_INVOKABLE void refreshCurrentTab();
    Q_INVOKABLE void back();

    void classBegin() override {}
    // Made by its page: the first tab comes into view.
    void componentComplete() override;

Q_SIGNALS:
    void currentTabChanged();

private:
    ProgressTabState *tab(int index) const;

    ScoreHistoryState *m_history;
    ConceptsState *m_concepts;
    int m_currentTab = ScoreHistoryTab;
};
