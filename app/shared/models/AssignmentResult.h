#pragma once
#include "shared/models/ConceptMap.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// The result of a submitted assignment attempt, as the server computed it.
class AssignmentResult
{
    Q_GADGET
    Q_PROPERTY(int totalQuestions READ totalQuestions CONSTANT)
    Q_PROPERTY(int correct READ correct CONSTANT)
    Q_PROPERTY(double scorePercentage READ scorePercentage CONSTANT)
    Q_PROPERTY(ConceptMap conceptWisePerformance READ conceptWisePerformance CONSTANT)

public:
    struct Fields
    {
        int totalQuestions = 0;
        int correct = 0;
        double scorePercentage = 0.0;
        ConceptMap conceptWisePerformance;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    AssignmentResult();
    explicit AssignmentResult(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static AssignmentResult fromJson(const nlohmann::ordered_json &json);

    int totalQuestions() const { return d->totalQuestions; }
    int correct() const { return d->correct; }
    double scorePercentage() const { return d->scorePercentage; }
    const ConceptMap &conceptWisePerformance() const { return d->conceptWisePerformance; }

    const Fields &fields() const { return *d; }
    friend bool operator==(const AssignmentResult &a, const AssignmentResult &b) { return a.d == b.d || *a.d == *b.d; }

private:
    std::shared_ptr<const Fields> d;
};
