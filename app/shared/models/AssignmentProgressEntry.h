/*
 * Declares a score-history row as a Qt gadget over a shared, const Fields record. Every field but
 * totalQuestions is optional and reaches QML as a QVariant that is undefined when absent.
 */
#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// One row of the student's score history.
class AssignmentProgressEntry
{
    Q_GADGET
    Q_PROPERTY(QVariant chapter READ chapterVariant CONSTANT)
    Q_PROPERTY(QVariant subject READ subjectVariant CONSTANT)
    Q_PROPERTY(QVariant score READ scoreVariant CONSTANT)
    Q_PROPERTY(int totalQuestions READ totalQuestions CONSTANT)
    Q_PROPERTY(QVariant scorePercentage READ scorePercentageVariant CONSTANT)

public:
    // Filled by fromJson or directly by callers; the defaulted == compares all five members.
    struct Fields
    {
        std::optional<QString> chapter;
        std::optional<QString> subject;
        // score and scorePercentage are decoded independently, so either can be present without
        // the other.
        std::optional<int> score;
        int totalQuestions = 0;
        std::optional<double> scorePercentage;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    AssignmentProgressEntry();
    explicit AssignmentProgressEntry(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static AssignmentProgressEntry fromJson(const nlohmann::ordered_json &json);

    // These references point into the shared record and last only while an entry sharing it
    // exists.
    const std::optional<QString> &chapter() const { return d->chapter; }
    const std::optional<QString> &subject() const { return d->subject; }
    const std::optional<int> &score() const { return d->score; }
    int totalQuestions() const { return d->totalQuestions; }
    const std::optional<double> &scorePercentage() const { return d->scorePercentage; }

    QVariant chapterVariant() const;
    QVariant subjectVariant() const;
    QVariant scoreVariant() const;
    QVariant scorePercentageVariant() const;

    const Fields &fields() const { return *d; }
    // Identical pointers match at once, which covers copies and default-constructed entries;
    // otherwise the fields are compared.
    friend bool operator==(const AssignmentProgressEntry &a, const AssignmentProgressEntry &b) { return a.d == b.d || *a.d == *b.d; }

private:
    std::shared_ptr<const Fields> d;
};
