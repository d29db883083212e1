#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// The strength of one concept as the server assessed it.
class ConceptAnalytic
{
    Q_GADGET
    // "concept" is a C++20 keyword: the field is conceptName, views still read `concept`.
    Q_PROPERTY(QString concept READ conceptName CONSTANT)
    Q_PROPERTY(QVariant subject READ subjectVariant CONSTANT)
    Q_PROPERTY(QVariant chapter READ chapterVariant CONSTANT)
    Q_PROPERTY(double accuracyPercentage READ accuracyPercentage CONSTANT)
    Q_PROPERTY(int correct READ correct CONSTANT)
    Q_PROPERTY(int total READ total CONSTANT)
    Q_PROPERTY(QString strength READ strength CONSTANT)

public:
    struct Fields
    {
        QString conceptName;
        std::optional<QString> subject;
        std::optional<QString> chapter;
        double accuracyPercentage = 0.0;
        int correct = 0;
        int total = 0;
        QString strength = QStringLiteral("average");

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    ConceptAnalytic();
    explicit ConceptAnalytic(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static ConceptAnalytic fromJson(const nlohmann::ordered_json &json);

    const QString &conceptName() const { return d->conceptName; }
    const std::optional<QString> &subject() const { return d->subject; }
    const std::optional<QString> &chapter() const { return d->chapter; }
    double accuracyPercentage() const { return d->accuracyPercentage; }
    int correct() const { return d->correct; }
    int total() const { return d->total; }
    const QString &strength() const { return d->strength; }

    QVariant subjectVariant() const;
    QVariant chapterVariant() const;

    const Fields &fields() const { return *d; }
    friend bool operator==(const ConceptAnalytic &a, const ConceptAnalytic &b) { return a.d == b.d || *a.d == *b.d; }

private:
    std::shared_ptr<const Fields> d;
};
