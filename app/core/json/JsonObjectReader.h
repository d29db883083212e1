#pragma once
#include "core/json/DecodeError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reads the keys of one JSON object of a reply by the contract's rules:
//  - a default: a missing key or null gives the default;
//  - optional: a missing key or null gives nothing;
//  - required: a missing key or null fails;
//  - a present value of another type always fails, with a DecodeError naming the key.
// "Integer" is a JSON number written without a fraction (10.0 fails); "number" is any JSON
// number, read as a double.
class JsonObjectReader
{
public:
    using Json = nlohmann::ordered_json;

    // Fails unless `value` is an object; `what` names it in the error ("the reply").
    explicit JsonObjectReader(const Json &value, std::string_view what = "the reply");
    // The reader keeps a pointer into the JSON: it must outlive the reader.
    explicit JsonObjectReader(Json &&, std::string_view = {}) = delete;

    // Null or missing gives nullptr.
    const Json *find(std::string_view key) const;

    QString text(std::string_view key, const QString &fallback = {}) const;
    QString requiredText(std::string_view key) const;
    std::optional<QString> optionalText(std::string_view key) const;

    int integer(std::string_view key, int fallback = 0) const;
    int requiredInteger(std::string_view key) const;
    std::optional<int> optionalInteger(std::string_view key) const;

    double number(std::string_view key, double fallback = 0.0) const;
    std::optional<double> optionalNumber(std::string_view key) const;

    bool boolean(std::string_view key, bool fallback = false) const;
    // The "is_correct" rule of practice results: nothing when missing or null, otherwise true
    // exactly for the literal true; never fails.
    std::optional<bool> literalTrue(std::string_view key) const;

    // A list of texts: missing or null gives an empty list.
    QStringList texts(std::string_view key) const;
    QStringList requiredTexts(std::string_view key) const;
    std::optional<QStringList> optionalTexts(std::string_view key) const;

    using TextEntries = std::vector<std::pair<QString, QString>>;
    using ObjectEntries = std::vector<std::pair<QString, Json>>;
    // An object whose values must all be text, in the reply's key order: missing or null gives
    // nothing; `valueName` names one value in errors ("a picture address").
    std::optional<TextEntries> textMap(std::string_view key, std::string_view valueName) const;
    // An object copied in the reply's key order, values undecoded: missing or null gives empty.
    ObjectEntries objectEntries(std::string_view key) const;

    // A list of records: missing or null gives an empty list; every element must be an object
    // and is decoded with T::fromJson, in order.
    template<class T>
    QList<T> records(std::string_view key) const;
    // A list that must be present, elements undecoded.
    const Json &requiredArray(std::string_view key) const;
    // An object that must be present.
    JsonObjectReader requiredObject(std::string_view key) const;

    // Validated, not kept.
    void checkText(std::string_view key) const;
    void checkInteger(std::string_view key) const;

    // Plain-words name of a JSON value's kind, for error texts.
    static const char *kindOf(const Json &value);
    static std::string quoted(std::string_view key);
    static std::string itemOf(std::size_t index, std::string_view key);
    // One value checked against one expected kind; `subject` names it in the error.
    static QString toText(const Json &value, const std::string &subject);
    static int toInteger(const Json &value, const std::string &subject);
    static double toNumber(const Json &value, const std::string &subject);

private:
    const Json &present(std::string_view key, const char *expected) const;
    const Json *arrayAt(std::string_view key) const;
    [[noreturn]] void fail(std::string_view key, const char *expected, const Json *found) const;

    const Json::object_t *m_object;
    std::string m_context; // set for a nested object: "in \"user\""
};

template<class T>
QList<T> JsonObjectReader::records(std::string_view key) const
{
    QList<T> out;
    const Json *array = arrayAt(key);
    if (!array)
        return out;
    out.reserve(qsizetype(array->size()));
    std::size_t index = 0;
    for (const Json &element : *array) {
        if (!element.is_object())
            throw DecodeError(itemOf(index, key) + m_context, "an object", kindOf(element));
        try {
            out.append(T::fromJson(element));
        } catch (const DecodeError &error) {
            throw error.within(itemOf(index, key) + m_context);
        }
        ++index;
    }
    return out;
}
