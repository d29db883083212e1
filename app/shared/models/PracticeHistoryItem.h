/*
 * Declares a practice-history row as a Qt gadget over a shared, const Fields record. fromJson or a
 * caller fills Fields, the explicit constructor wraps it, and copies share it. The optional
 * percentage and submission time reach QML through the Variant getters as undefined when absent.
 * Concept tallies stay a ConceptMap.
 */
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

// One row of the practice history. Unlike the other results a missing percentage
// stays absent.
class PracticeHistoryItem
{
    Q_GADGET
    Q_PROPERTY(QString attemptId READ attemptId CONSTANT)
    Q_PROPERTY(QString chapterName READ chapterName CONSTANT)
    Q_PROPERTY(QString examType READ examType CONSTANT)
    Q_PROPERTY(int score READ score CONSTANT)
    Q_PROPERTY(int total READ total CONSTANT)
    Q_PROPERTY(QVariant scorePercentage READ scorePercentageVariant CONSTANT)
    Q_PROPERTY(ConceptMap conceptWisePerformance READ conceptWisePerformance CONSTANT)
    Q_PROPERTY(QVariant submittedAt READ submittedAtVariant CONSTANT)

public:
    // Plain data with a defaulted == over every member, including the ConceptMap, which compares
    // entries, so an empty map and a default one are equal.
    struct Fields
    {
        QString attemptId;
        QString chapterName;
        QString examType;
        int score = 0;
        int total = 0;
        std::optional<double> scorePercentage;
        ConceptMap conceptWisePerformance;
        std::optional<QString> submittedAt;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    PracticeHistoryItem();
    explicit PracticeHistoryItem(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static PracticeHistoryItem fromJson(const nlohmann::ordered_json &json);

    // The returned references stay valid only while a record sharing this Fields exists.
    const QString &attemptId() const { return d->attemptId; }
    const QString &chapterName() const { return d->chapterName; }
    const QString &examType() const { return d->examType; }
    int score() const { return d->score; }
    int total() const { return d->total; }
    const std::optional<double> &scorePercentage() const { return d->scorePercentage; }
    const ConceptMap &conceptWisePerformance() const { return d->conceptWisePerformance; }
    const std::optional<QString> &submittedAt() const { return d->submittedAt; }

    QVariant scorePercentageVariant() const;
    QVariant submittedAtVariant() const;

    const Fields &fields() const { return *d; }
    // Pointer identity short-circuits the member-by-member comparison.
    friend bool operator==(const PracticeHistoryItem &a, const PracticeHistoryItem &b) { return a.d == b.d || *a.d == *b.d; }

private:
    // A const record shared by copies and set by both constructors.
    std::shared_ptr<const Fields> d;
};
