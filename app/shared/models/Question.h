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

// One multiple-choice question of an assignment attempt. Options are identified by
// their own text; the record carries no correct answer.
class Question
{
    Q_GADGET
    Q_PROPERTY(int questionId READ questionId CONSTANT)
    Q_PROPERTY(QString questionText READ questionText CONSTANT)
    Q_PROPERTY(QStringList options READ options CONSTANT)
    Q_PROPERTY(QVariant figureUrl READ figureUrlVariant CONSTANT)
    Q_PROPERTY(QVariant figureUrl2 READ figureUrl2Variant CONSTANT)
    Q_PROPERTY(OptionUrls optionUrls READ optionUrlsOrEmpty CONSTANT)

public:
    struct Fields
    {
        int questionId = 0;
        QString questionText;
        QStringList options;
        std::optional<QString> figureUrl;
        std::optional<QString> figureUrl2;
        std::optional<OptionUrls> optionUrls;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    Question();
    explicit Question(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static Question fromJson(const nlohmann::ordered_json &json);

    int questionId() const { return d->questionId; }
    const QString &questionText() const { return d->questionText; }
    const QStringList &options() const { return d->options; }
    const std::optional<QString> &figureUrl() const { return d->figureUrl; }
    const std::optional<QString> &figureUrl2() const { return d->figureUrl2; }
    const std::optional<OptionUrls> &optionUrls() const { return d->optionUrls; }

    QVariant figureUrlVariant() const;
    QVariant figureUrl2Variant() const;
    OptionUrls optionUrlsOrEmpty() const { return d->optionUrls.value_or(OptionUrls()); }

    const Fields &fields() const { return *d; }
    friend bool operator==(const Question &a, const Question &b) { return a.d == b.d || *a.d == *b.d; }

private:
    std::shared_ptr<const Fields> d;
};
