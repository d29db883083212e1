#pragma once
#include "features/student/progress/ProgressTabState.h"
#include "features/student/progress/ScoreCardRow.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The score history tab: the three figures and the cards, the last entry of the reply first.
class ScoreHistoryState : public ProgressTabState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the progress screen's controller")
    Q_PROPERTY(QString completedText READ completedText NOTIFY figuresChanged)
    Q_PROPERTY(QString averageText READ averageText NOTIFY figuresChanged)
    Q_PROPERTY(QColor averageColor READ averageColor NOTIFY figuresChanged)
    Q_PROPERTY(QString latestText READ latestText NOTIFY figuresChanged)
    Q_PROPERTY(QColor latestColor READ latestColor NOTIFY figuresChanged)
    // The figures read aloud: "Average 80 percent".
    Q_PROPERTY(QString completedSpoken READ completedSpoken NOTIFY figuresChanged)
    Q_PROPERTY(QString averageSpoken READ averageSpoken NOTIFY figuresChanged)
    Q_PROPERTY(QString latestSpoken READ latestSpoken NOTIFY figuresChanged)

public:
    using ProgressTabState::ProgressTabState;

    QString completedText() const;
    QString averageText() const;
    QColor averageColor() const;
    QString latestText() const;
    QColor latestColor() const;
    QString completedSpoken() const;
    QString averageSpoken() const;
    QString latestSpoken() const;

    // What the card at `position` shows for its entry (a row of `rows`). Worked out as cards
    // are built, so a long history costs only the cards in view.
    Q_INVOKABLE ScoreCardRow card(const QVariant &entry, int position) const;

Q_SIGNALS:
    void figuresChanged();

protected:
    DataSourceBase *findSource() override;
    void takeValue() override;

private:
    ScoreSummary m_summary;
};
