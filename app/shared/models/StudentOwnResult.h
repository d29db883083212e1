/*
 * Declares the detailed result of one of the student's own assignments as an immutable Q_GADGET
 * value for QML. Its Fields block is held through a shared_ptr to const, so copies share one block
 * and every property is CONSTANT. Members that may be missing are std::optional in C++ and reach
 * QML through the *Variant readers. The concept map and question results are exposed as they are.
 */
#pragma once
#include "shared/models/ConceptMap.h"
#include "shared/models/StudentOwnQuestionResult.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// The detailed result of one of the student's own assignments.
class StudentOwnResult
{
    Q_GADGET
    Q_PROPERTY(QVariant chapter READ chapterVariant CONSTANT)
    Q_PROPERTY(QVariant subject READ subjectVariant CONSTANT)
    Q_PROPERTY(QVariant score READ scoreVariant CONSTANT)
    Q_PROPERTY(int totalQuestions READ totalQuestions CONSTANT)
    Q_PROPERTY(QVariant scorePercentage READ scorePercentageVariant CONSTANT)
    Q_PROPERTY(ConceptMap conceptWisePerformance READ conceptWisePerformance CONSTANT)
    Q_PROPERTY(QList<StudentOwnQuestionResult> questionResults READ questionResults CONSTANT)

public:
    struct Fields
    {
        std::optional<QString> chapter;
        std::optional<QString> subject;
        // Score and percentage are optional independently of each other; fromJson fills each from
        // its own key.
        std::optional<int> score;
        int totalQuestions = 0;
        std::optional<double> scorePercentage;
        ConceptMap conceptWisePerformance;
        QList<StudentOwnQuestionResult> questionResults;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    StudentOwnResult();
    explicit StudentOwnResult(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static StudentOwnResult fromJson(const nlohmann::ordered_json &json);

    const std::optional<QString> &chapter() const { return d->chapter; }
    const std::optional<QString> &subject() const { return d->subject; }
    const std::optional<int> &score() const { return d->score; }
    int totalQuestions() const { return d->totalQuestions; }
    const std::optional<double> &scorePercentage() const { return d->scorePercentage; }
    const ConceptMap &conceptWisePerformance() const { return d->conceptWisePerformance; }
    const QList<StudentOwnQuestionResult> &questionResults() const { return d->questionResults; }

    QVariant chapterVariant() const;
    QVariant subjectVariant() const;
    QVariant scoreVariant() const;
    QVariant scorePercentageVariant() const;

    const Fields &fields() const { return *d; }
    // Pointer equality comes first, then a field-by-field comparison that also compares each
    // question result.
    friend bool operator==(const StudentOwnResult &a, const StudentOwnResult &b) { return a.d == b.d || *a.d == *b.d; }

private:
    // This block is shared with every copy of the record; the default constructor points it at one
    // static empty block.
    std::shared_ptr<const Fields> d;
};
