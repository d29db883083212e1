#pragma once
#include "shared/models/PracticeClassInfo.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// One exam type offered for practice, with its classes.
class PracticeExam
{
    Q_GADGET
    Q_PROPERTY(QString examType READ examType CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QList<PracticeClassInfo> classes READ classes CONSTANT)

public:
    struct Fields
    {
        QString examType;
        QString label;
        QList<PracticeClassInfo> classes;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    PracticeExam();
    explicit PracticeExam(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static PracticeExam fromJson(const nlohmann::ordered_json &json);

    const QString &examType() const { return d->examType; }
    const QString &label() const { return d->label; }
    const QList<PracticeClassInfo> &classes() const { return d->classes; }

    const Fields &fields() const { return *d; }
    friend bool operator==(const PracticeExam &a, const PracticeExam &b) { return a.d == b.d || *a.d == *b.d; }

private:
    std::shared_ptr<const Fields> d;
};
