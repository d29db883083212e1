#pragma once
#include "features/student/practice/PracticeListController.h"
#include "shared/models/PracticeHistoryItem.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

// The student's past practice sessions (a cached source kept for the whole session, fetched
// again only on refresh) and the opening of one of them in the result screen.
class PracticeHistoryController : public PracticeListController
{
    Q_OBJECT
    QML_ELEMENT
    // While a past result is being fetched (the screen shows its loading dialog).
    Q_PROPERTY(bool openingResult READ openingResult NOTIFY openingResultChanged)

public:
    static inline const QString sourceName = QStringLiteral("practiceHistory");

    explicit PracticeHistoryController(QObject *parent = nullptr);

    bool openingResult() const { return m_opening; }

    // What one card shows: {percentText, bandColor, accent, correctLine, dateText, concepts,
    // spoken} (concepts: the first four as {text, color}; spoken: the card's accessible name).
    static QVariantMap cardOf(const PracticeHistoryItem &item);

    // A card was tapped: fetch its result and open it over the history.
    Q_INVOKABLE void openDetail(int row);
    QCoro::Task<> openDetailFlow(QString attemptId);
    Q_INVOKABLE void back();

Q_SIGNALS:
    void openingResultChanged();

private:
    void setOpening(bool opening);

    bool m_opening = false;
};
