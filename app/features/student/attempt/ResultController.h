#pragma once
#include "core/navigation/ScreenController.h"
#include "shared/models/AssignmentResult.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the result screen shows of a submitted attempt, read from its route's arguments
// ("result": the AssignmentResult, "title": optional). No state and no service call.
class ResultController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY argumentsChanged)
    Q_PROPERTY(double scorePercentage READ scorePercentage NOTIFY argumentsChanged)
    Q_PROPERTY(QString verdict READ verdict NOTIFY argumentsChanged)
    Q_PROPERTY(QColor bandColor READ bandColor NOTIFY argumentsChanged)
    Q_PROPERTY(QString correctText READ correctText NOTIFY argumentsChanged)
    // One map per concept, in the server's order: name, correct, total, fraction, color, text.
    Q_PROPERTY(QVariantList concepts READ concepts NOTIFY argumentsChanged)

public:
    explicit ResultController(QObject *parent = nullptr);

    struct ConceptRow
    {
        QString name;
        int correct = 0;
        int total = 0;
        double fraction = 0;
    };

    AssignmentResult result() const;
    QString title() const;
    double scorePercentage() const { return result().scorePercentage(); }
    QString verdict() const { return verdictOf(scorePercentage()); }
    QColor bandColor() const;
    QString correctText() const;
    QVariantList concepts() const;

    static QString verdictOf(double percentage);
    // "correct" and "total" of each entry; a missing, null or non-integer number (or an entry
    // that is not an object) counts as 0, so such an entry shows as 0 of 0.
    static QList<ConceptRow> conceptRows(const ConceptMap &map);

    // "Back to Dashboard": every screen above the first one goes, in one step.
    Q_INVOKABLE void backToDashboard();
    // The title bar's back arrow: this screen only.
    Q_INVOKABLE void back();
};
