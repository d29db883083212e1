/*
 * Declares a value-type record for one marked practice question, exposed to QML as a Q_GADGET
 * whose properties are all CONSTANT. Its data sits in a Fields struct held through a shared_ptr to
 * const, so copying a record copies a pointer and no holder can change the data. Optional members
 * reach QML through the *Variant readers, and optionUrls through optionUrlsOrEmpty. C++ callers
 * read the std::optional accessors directly.
 */
#pragma once
#include "shared/models/OptionUrls.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// One marked practice question. An absent or empty selectedAnswer means it was
// left unanswered.
class PracticeQuestionResult
{
    // Q_GADGET lets QML read properties of a copied value. CONSTANT holds because the Fields block
    // is never mutated after construction.
    Q_GADGET
    Q_PROPERTY(QString questionText READ questionText CONSTANT)
    Q_PROPERTY(QStringList options READ options CONSTANT)
    Q_PROPERTY(QVariant selectedAnswer READ selectedAnswerVariant CONSTANT)
    Q_PROPERTY(QString correctAnswer READ correctAnswer CONSTANT)
    Q_PROPERTY(QVariant isCorrect READ isCorrectVariant CONSTANT)
    Q_PROPERTY(QVariant difficulty READ difficultyVariant CONSTANT)
    Q_PROPERTY(QString source READ source CONSTANT)
    Q_PROPERTY(QVariant year READ yearVariant CONSTANT)
    Q_PROPERTY(QVariant figureUrl READ figureUrlVariant CONSTANT)
    Q_PROPERTY(QVariant figureUrl2 READ figureUrl2Variant CONSTANT)
    Q_PROPERTY(OptionUrls optionUrls READ optionUrlsOrEmpty CONSTANT)

public:
    struct Fields
    {
        QString questionText;
        QStringList options;
        std::optional<QString> selectedAnswer;
        QString correctAnswer;
        std::optional<bool> isCorrect;
        std::optional<QString> difficulty;
        // This is the fallback when a record is built by hand; fromJson overwrites it through
        // readPracticeTags, which passes the same default.
        QString source = QStringLiteral("ai_generated");
        std::optional<int> year;
        std::optional<QString> figureUrl;
        std::optional<QString> figureUrl2;
        std::optional<OptionUrls> optionUrls;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    PracticeQuestionResult();
    explicit PracticeQuestionResult(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static PracticeQuestionResult fromJson(const nlohmann::ordered_json &json);

    const QString &questionText() const { return d->questionText; }
    const QStringList &options() const { return d->options; }
    const std::optional<QString> &selectedAnswer() const { return d->selectedAnswer; }
    const QString &correctAnswer() const { return d->correctAnswer; }
    const std::optional<bool> &isCorrect() const { return d->isCorrect; }
    const std::optional<QString> &difficulty() const { return d->difficulty; }
    const QString &source() const { return d->source; }
    const std::optional<int> &year() const { return d->year; }
    const std::optional<QString> &figureUrl() const { return d->figureUrl; }
    const std::optional<QString> &figureUrl2() const { return d->figureUrl2; }
    const std::optional<OptionUrls> &optionUrls() const { return d->optionUrls; }

    QVariant selectedAnswerVariant() const;
    QVariant isCorrectVariant() const;
    QVariant difficultyVariant() const;
    QVariant yearVariant() const;
    QVariant figureUrlVariant() const;
    QVariant figureUrl2Variant() const;
    // QML gets an empty OptionUrls when the key was absent, so this property always yields an
    // OptionUrls value.
    OptionUrls optionUrlsOrEmpty() const { return d->optionUrls.value_or(OptionUrls()); }

    const Fields &fields() const { return *d; }
    // Records are equal when they share one block, which is the quick path, or when all their
    // fields compare equal member by member.
    friend bool operator==(const PracticeQuestionResult &a, const PracticeQuestionResult &b) { return a.d == b.d || *a.d == *b.d; }

private:
    std::shared_ptr<const Fields> d;
};
