#pragma once
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The question-count picker of one class, while it is open: the counts offered for the class's
// pool and the selected count, which starts at 10 whatever is offered. The picker's view is the
// content of a dialog (wide windows) or a bottom sheet (narrow ones).
class PracticeCountPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by the practice tab")
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString poolText READ poolText CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QList<int> offeredCounts READ offeredCounts CONSTANT)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)

public:
    static constexpr int initialCount = 10;

    PracticeCountPicker(const QString &examLabel, int classNum, int questionCount, QColor accent,
                        QObject *parent = nullptr);

    // Of 10, 15 and 20 those the pool can fill; for a pool under 10 the single count of the
    // pool kept within 5 … 20.
    static QList<int> offeredFor(int questionCount);

    QString heading() const { return m_heading; }
    QString poolText() const { return m_poolText; }
    QColor accent() const { return m_accent; }
    QList<int> offeredCounts() const { return m_offered; }
    int selectedCount() const { return m_selected; }

    // A chip was tapped; only offered counts can be chosen.
    Q_INVOKABLE void select(int count);
    // "Start Practice": closes the picker with a yes.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void selectedCountChanged();

private:
    QString m_heading;
    QString m_poolText;
    QColor m_accent;
    QList<int> m_offered;
    int m_selected = initialCount;
};
