#pragma once
#include "shared/models/Question.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// An attempt the server has started on an assignment, with its questions.
// A durationMinutes of 0 or less means no time limit.
class AssignmentAttempt
{
    Q_GADGET
    Q_PROPERTY(QString assignmentId READ assignmentId CONSTANT)
    Q_PROPERTY(int durationMinutes READ durationMinutes CONSTANT)
    Q_PROPERTY(QList<Question> questions READ questions CONSTANT)

public:
    struct Fields
    {
        QString assignmentId;
        int durationMinutes = 0;
        QList<Question> questions;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    AssignmentAttempt();
    explicit AssignmentAttempt(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static AssignmentAttempt fromJson(const nlohmann::ordered_json &json);

    const QString &assignmentId() const { return d->assignmentId; }
    int durationMinutes() const { return d->durationMinutes; }
    const QList<Question> &questions() const { return d->questions; }

    const Fields &fields() const { return *d; }
    friend bool operator==(const AssignmentAttempt &a, const AssignmentAttempt &b) { return a.d == b.d || *a.d == *b.d; }

private:
    std::shared_ptr<const Fields> d;
};
