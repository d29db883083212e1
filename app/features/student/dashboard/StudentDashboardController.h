#pragma once
#include "core/navigation/ScreenController.h"

#include <QCoro/QCoroTask>

// The signed-in student's home: which tab is shown (kept across width changes) and the rail's
// logout.
class StudentDashboardController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)

public:
    enum Tab { AssignmentsTab = 0, PracticeTab = 1 };
    Q_ENUM(Tab)

    explicit StudentDashboardController(QObject *parent = nullptr);
    ~StudentDashboardController() override;

    // Shows a tab of the live dashboard (screens above it return to its practice tab); does
    // nothing while there is none.
    static void showTab(Tab tab);

    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);

    // Asks first; Cancel or a click outside keeps the session.
    Q_INVOKABLE void logout();

Q_SIGNALS:
    void selectedIndexChanged();

private:
    int m_selectedIndex = 0;
};
