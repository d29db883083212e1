/*
 * Declares Assignment, a Qt gadget whose properties all read through one shared, const Fields
 * record. fromJson or a caller fills Fields, the explicit constructor wraps it, and copies share
 * the same record while accessors hand out references into it. Optional fields reach QML through
 * the Variant getters, so an absent value reads as undefined there. C++ callers use the
 * std::optional accessors instead.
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

// One assignment or mock paper of the student's list.
class Assignment
{
    Q_GADGET
    Q_PROPERTY(QString assignmentId READ assignmentId CONSTANT)
    Q_PROPERTY(QString chapter READ chapter CONSTANT)
    Q_PROPERTY(QString assignmentType READ assignmentType CONSTANT)
    Q_PROPERTY(QVariant subject READ subjectVariant CONSTANT)
    Q_PROPERTY(int totalQuestions READ totalQuestions CONSTANT)
    Q_PROPERTY(int durationMinutes READ durationMinutes CONSTANT)
    Q_PROPERTY(QString status READ status CONSTANT)
    Q_PROPERTY(QVariant score READ scoreVariant CONSTANT)
    Q_PROPERTY(QVariant scorePercentage READ scorePercentageVariant CONSTANT)
    Q_PROPERTY(QVariant title READ titleVariant CONSTANT)
    Q_PROPERTY(QVariant chapters READ chaptersVariant CONSTANT)
    Q_PROPERTY(QVariant dueDate READ dueDateVariant CONSTANT)
    Q_PROPERTY(bool isMockPaper READ isMockPaper CONSTANT)

public:
    // Plain value record holding all decoded data; it can be filled directly and passed to the
    // explicit constructor, and its defaulted == compares every member.
    struct Fields
    {
        QString assignmentId;
        QString chapter;
        QString assignmentType = QStringLiteral("chapter");
        std::optional<QString> subject;
        int totalQuestions = 0;
        int durationMinutes = 0;
        QString status = QStringLiteral("pending");
        std::optional<int> score;
        std::optional<double> scorePercentage;
        std::optional<QString> title;
        // An absent list differs from an empty one: only the absent case becomes an invalid
        // QVariant for views.
        std::optional<QStringList> chapters;
        std::optional<QString> dueDate;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    Assignment();
    explicit Assignment(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static Assignment fromJson(const nlohmann::ordered_json &json);

    // The returned references stay valid only while some Assignment still shares this record.
    const QString &assignmentId() const { return d->assignmentId; }
    const QString &chapter() const { return d->chapter; }
    const QString &assignmentType() const { return d->assignmentType; }
    const std::optional<QString> &subject() const { return d->subject; }
    int totalQuestions() const { return d->totalQuestions; }
    int durationMinutes() const { return d->durationMinutes; }
    const QString &status() const { return d->status; }
    const std::optional<int> &score() const { return d->score; }
    const std::optional<double> &scorePercentage() const { return d->scorePercentage; }
    const std::optional<QString> &title() const { return d->title; }
    const std::optional<QStringList> &chapters() const { return d->chapters; }
    const std::optional<QString> &dueDate() const { return d->dueDate; }

    QVariant subjectVariant() const;
    QVariant scoreVariant() const;
    QVariant scorePercentageVariant() const;
    QVariant titleVariant() const;
    QVariant chaptersVariant() const;
    QVariant dueDateVariant() const;

    // Exactly "mock_paper"; other spellings are ordinary assignments.
    bool isMockPaper() const;

    const Fields &fields() const { return *d; }
    // Pointer equality is checked first, so copies and default-constructed records match without
    // comparing members; otherwise every field is compared.
    friend bool operator==(const Assignment &a, const Assignment &b) { return a.d == b.d || *a.d == *b.d; }

private:
    // Set by both constructors; because Fields is const, a record cannot change once built, and
    // copies share it instead of copying data.
    std::shared_ptr<const Fields> d;
};
