/*
 * Declares one question of the student's own assignment result as a read-only Q_GADGET value. A
 * shared_ptr to a const Fields block carries the data, so copies are cheap and properties are
 * CONSTANT. The optional concept name and selected answer reach QML as QVariant, while isCorrect
 * is a plain bool.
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

// One question of the student's own assignment result.
class StudentOwnQuestionResult
{
    Q_GADGET
    Q_PROPERTY(QString questionText READ questionText CONSTANT)
    Q_PROPERTY(QStringList options READ options CONSTANT)
    Q_PROPERTY(QVariant conceptName READ conceptNameVariant CONSTANT)
    Q_PROPERTY(QVariant selectedAnswer READ selectedAnswerVariant CONSTANT)
    Q_PROPERTY(QString correctAnswer READ correctAnswer CONSTANT)
    Q_PROPERTY(bool isCorrect READ isCorrect CONSTANT)

public:
    struct Fields
    {
        QString questionText;
        QStringList options;
        std::optional<QString> conceptName;
        std::optional<QString> selectedAnswer;
        QString correctAnswer;
        // This is false on a default record; fromJson always assigns it from is_correct.
        bool isCorrect = false;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    StudentOwnQuestionResult();
    explicit StudentOwnQuestionResult(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static StudentOwnQuestionResult fromJson(const nlohmann::ordered_json &json);

    const QString &questionText() const { return d->questionText; }
    const QStringList &options() const { return d->options; }
    const std::optional<QString> &conceptName() const { return d->conceptName; }
    const std::optional<QString> &selectedAnswer() const { return d->selectedAnswer; }
    const QString &correctAnswer() const { return d->correctAnswer; }
    bool isCorrect() const { return d->isCorrect; }

    QVariant conceptNameVariant() const;
    QVariant selectedAnswerVariant() const;

    const Fields &fields() const { return *d; }
    // Records are equal when they share a block or, failing that, when every field compares equal.
    friend bool operator==(const StudentOwnQuestionResult &a, const StudentOwnQuestionResult &b) { return a.d == b.d || *a.d == *b.d; }

private:
    // Both constructors point this at a block; the default constructor shares a single static
    // empty one.
    std::shared_ptr<const Fields> d;
};
