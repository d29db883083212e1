/*
 * Declares the marked reply to a practice submission as an immutable Q_GADGET value: the attempt
 * id plus score, total, percentage, per-concept map and marked questions. The data lives in a
 * const Fields block behind a shared_ptr, so copies share it and every property can be CONSTANT.
 */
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

// The marked reply to a practice submission.
class PracticeSubmitResponse
{
    Q_GADGET
    Q_PROPERTY(QString attemptId READ attemptId CONSTANT)
    Q_PROPERTY(int score READ score CONSTANT)
    Q_PROPERTY(int total READ total CONSTANT)
    Q_PROPERTY(double scorePercentage READ scorePercentage CONSTANT)
    Q_PROPERTY(ConceptMap conceptWisePerformance READ conceptWisePerformance CONSTANT)
    Q_PROPERTY(QList<PracticeQuestionResult> questions READ questions CONSTANT)

public:
    struct Fields
    {
        QString attemptId;
        int score = 0;
        int total = 0;
        // This is kept as the reply sent it; it is not recomputed from score and total.
        double scorePercentage = 0.0;
        ConceptMap conceptWisePerformance;
        QList<PracticeQuestionResult> questions;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    PracticeSubmitResponse();
    explicit PracticeSubmitResponse(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static PracticeSubmitResponse fromJson(const nlohmann::ordered_json &json);

    const QString &attemptId() const { return d->attemptId; }
    int score() const { return d->score; }
    int total() const { return d->total; }
    double scorePercentage() const { return d->scorePercentage; }
    const ConceptMap &conceptWisePerformance() const { return d->conceptWisePerformance; }
    const QList<PracticeQuestionResult> &questions() const { return d->questions; }

    const Fields &fields() const { return *d; }
    // Pointer equality short-circuits the comparison of copies. Otherwise every field is compared,
    // including each question result.
    friend bool operator==(const PracticeSubmitResponse &a, const PracticeSubmitResponse &b) { return a.d == b.d || *a.d == *b.d; }

private:
    std::shared_ptr<const Fields> d;
};
