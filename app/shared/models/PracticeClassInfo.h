#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// One class under a practice exam type and the size of its question pool.
class PracticeClassInfo
{
    Q_GADGET
    Q_PROPERTY(int classNum READ classNum CONSTANT)
    Q_PROPERTY(int questionCount READ questionCount CONSTANT)

public:
    struct Fields
    {
        int classNum = 0;
        int questionCount = 0;

        friend bool operator==(const Fields &, const Fields &) = default;
    };

    // The record of an empty object; for containers and QVariant.
    PracticeClassInfo();
    explicit PracticeClassInfo(Fields fields);
    // Fails with DecodeError when a key holds a value of the wrong type.
    static PracticeClassInfo fromJson(const nlohmann::ordered_json &json);

    int classNum() const { return d->classNum; }
    int questionCount() const { return d->questionCount; }

    const Fields &fields() const { return *d; }
    friend bool operator==(const PracticeClassInfo &a, const PracticeClassInfo &b) { return a.d == b.d || *a.d == *b.d; }

private:
    std::shared_ptr<const Fields> d;
};
