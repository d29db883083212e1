#pragma once
#include "shared/models/PracticeQuestion.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// The reply that starts a practice session.
class PracticeStartResponse
{
    Q_GADGET
    Q_PROPERTY(QString attemptId READ attemptId CONSTANT)
    Q_PROPERTY(QList<PracticeQuestion> questions READ questions CONSTANT)

public:
    struct Fields
    {
        QString attemptId;
        QList<PracticeQuestion> questions;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    PracticeStartResponse();
    explicit PracticeStartResponse(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static PracticeStartResponse fromJson(const nlohmann::ordered_json &json);

    const QString &attemptId() const { return d->attemptId; }
    const QList<PracticeQuestion> &questions() const { return d->questions; }

    const Fields &fields() const { return *d; }
    friend bool operator==(const PracticeStartResponse &a, const PracticeStartResponse &b) { return a.d == b.d || *a.d == *b.d; }

private:
    std::shared_ptr<const Fields> d;
};
