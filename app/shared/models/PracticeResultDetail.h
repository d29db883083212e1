#pragma once
#include "shared/models/ConceptMap.h"
#include "shared/models/PracticeQuestionResult.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// A practice result as the result screen shows it: fetched for a past session or
// built from a submission.
class PracticeResultDetail
{
    Q_GADGET
    Q_PROPERTY(QString chapterName READ chapterName CONSTANT)
    Q_PROPERTY(QString examType READ examType CONSTANT)
    Q_PROPERTY(int score READ score CONSTANT)
    Q_PROPERTY(int total READ total CONSTANT)
    Q_PROPERTY(double scorePercentage READ scorePercentage CONSTANT)
    Q_PROPERTY(ConceptMap conceptWisePerformance READ conceptWisePerformance CONSTANT)
    Q_PROPERTY(QList<PracticeQuestionResult> questions READ questions CONSTANT)

public:
    struct Fields
    {
        QString chapterName;
        QString examType;
        int score = 0;
        int total = 0;
        double scorePercentage = 0.0;
        ConceptMap conceptWisePerformance;
        QList<PracticeQuestionResult> questions;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    PracticeResultDetail();
    explicit PracticeResultDetail(Fields fields);
    // A result built from a submission, with the session's own title and exam type.
    PracticeResultDetail(QString chapterName, QString examType, int score, int total, double scorePercentage,
                         ConceptMap conceptWisePerformance, QList<PracticeQuestionResult> questions);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static PracticeResultDetail fromJson(const nlohmann::ordered_json &json);

    const QString &chapterName() const { return d->chapterName; }
    const QString &examType() const { return d->examType; }
    int score() const { return d->score; }
    int total() const { return d->total; }
    double scorePercentage() const { return d->scorePercentage; }
    const ConceptMap &conceptWisePerformance() const { return d->conceptWisePerformance; }
    const QList<PracticeQuestionResult> &questions() const { return d->questions; }

    const Fields &fields() const { return *d; }
    friend bool operator==(const PracticeResultDetail &a, const PracticeResultDetail &b) { return a.d == b.d || *a.d == *b.d; }

private:
    std::shared_ptr<const Fields> d;
};
