/*
 * Reads typed values out of one JSON object through a pointer to its member list. Every accessor
 * starts from find, which treats null like a missing key, then checks the kind. It either converts
 * with the static to* helpers or throws a DecodeError through fail. Error subjects are the quoted
 * key plus m_context, which requiredObject sets so that a nested reader's errors name the
 * enclosing keys.
 */
#include "core/json/JsonObjectReader.h"


#include <limits>

using Json = nlohmann::ordered_json;

namespace {
// These are plain-words names of the expected kind, placed after "should be" in DecodeError texts.
const char *const kText = "text";
const char *const kInteger = "a whole number";
const char *const kNumber = "a number";
const char *const kBoolean = "true or false";
const char *const kList = "a list";
const char *const kObject = "an object";
} // namespace

JsonObjectReader::JsonObjectReader(const Json &value, std::string_view what)
{
    // A non-object fails here, so every other method can rely on m_object pointing at an object.
    if (!value.is_object())
        throw DecodeError(std::string(what), kObject, kindOf(value));
    // The pointer points into `value` without copying it, so `value` must outlive the reader.
    m_object = value.get_ptr<const Json::object_t *>();
}

const Json *JsonObjectReader::find(std::string_view key) const
{
    // ordered_json objects are small vectors: a linear scan is what its own find does too.
    for (const auto &[name, value] : *m_object) {
        // A null value counts as absent, so default, optional and required readers all treat null
        // like a missing key.
        if (name == key)
            return value.is_null() ? nullptr : &value;
    }
    return nullptr;
}

// Returns the value or throws, so callers need no null check.
const Json &JsonObjectReader::present(std::string_view key, const char *expected) const
{
    const Json *value = find(key);
    if (!value)
        fail(key, expected, nullptr);
    return *value;
}

void JsonObjectReader::fail(std::string_view key, const char *expected, const Json *found) const
{
    // With no found value, the object is searched again without the null filter. A key holding
    // null then reads "empty (null)", and an absent key reads "missing".
    std::string kind;
    if (found)
        kind = kindOf(*found);
    else
        kind = (m_object && m_object->find(std::string(key)) != m_object->end()) ? "empty (null)" : "missing";
    // Example: key id read through requiredObject("user") gives the subject "\"id\" in \"user\"".
    throw DecodeError(quoted(key) + m_context, expected, kind);
}

const char *JsonObjectReader::kindOf(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null: return "empty (null)";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "text";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    case Json::value_t::number_float: return "a number with a decimal point";
    // These kinds have no plain-words name and fall through to "unreadable".
    case Json::value_t::binary:
    case Json::value_t::discarded: break;
    }
    return "unreadable";
}

std::string JsonObjectReader::quoted(std::string_view key)
{
    std::string out;
    out.reserve(key.size() + 2);
    out += '"';
    out += key;
    out += '"';
    return out;
}

std::string JsonObjectReader::itemOf(std::size_t index, std::string_view key)
{
    // Counted from 1: the text is read by students, not developers.
    return "item " + std::to_string(index + 1) + " of " + quoted(key);
}

// Copies the string into a QString decoded from UTF-8, and throws with `subject` for a non-string.
// Callers that checked the kind first pass an empty subject, because the throw cannot happen for
// them.
QString JsonObjectReader::toText(const Json &value, const std::string &subject)
{
    const auto *s = value.get_ptr<const Json::string_t *>();
    if (!s)
        throw DecodeError(subject, kText, kindOf(value));
    return QString::fromUtf8(s->data(), qsizetype(s->size()));
}

int JsonObjectReader::toInteger(const Json &value, const std::string &subject)
{
    // get_ptr<number_integer_t> also answers for unsigned values: dispatch on the stored type.
    switch (value.type()) {
    case Json::value_t::number_integer: {
        const auto i = *value.get_ptr<const Json::number_integer_t *>();
        // Example: 3000000000 arrives as unsigned and exceeds int's maximum, so it breaks out to
        // the "too large to use" error. -3000000000 does the same through the signed case.
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return int(i);
        break;
    }
    case Json::value_t::number_unsigned: {
        const auto u = *value.get_ptr<const Json::number_unsigned_t *>();
        if (u <= Json::number_unsigned_t(std::numeric_limits<int>::max()))
            return int(u);
        break;
    }
    // Floats, including 10.0, and all non-numbers fail here under their own kind.
    default: throw DecodeError(subject, kInteger, kindOf(value));
    }
    throw DecodeError(subject, kInteger, "a whole number too large to use");
}

double JsonObjectReader::toNumber(const Json &value, const std::string &subject)
{
    switch (value.type()) {
    case Json::value_t::number_float: return *value.get_ptr<const Json::number_float_t *>();
    case Json::value_t::number_integer: return double(*value.get_ptr<const Json::number_integer_t *>());
    case Json::value_t::number_unsigned: return double(*value.get_ptr<const Json::number_unsigned_t *>());
    default: throw DecodeError(subject, kNumber, kindOf(value));
    }
}

// The kind is checked here so that the error goes through fail, which names the key with its
// context.
QString JsonObjectReader::text(std::string_view key, const QString &fallback) const
{
    const Json *value = find(key);
    if (!value)
        return fallback;
    if (!value->is_string())
        fail(key, kText, value);
    return toText(*value, {});
}

QString JsonObjectReader::requiredText(std::string_view key) const
{
    const Json &value = present(key, kText);
    if (!value.is_string())
        fail(key, kText, &value);
    return toText(value, {});
}

std::optional<QString> JsonObjectReader::optionalText(std::string_view key) const
{
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        fail(key, kText, value);
    return toText(*value, {});
}

int JsonObjectReader::integer(std::string_view key, int fallback) const
{
    const Json *value = find(key);
    return value ? toInteger(*value, quoted(key) + m_context) : fallback;
}

int JsonObjectReader::requiredInteger(std::string_view key) const
{
    return toInteger(present(key, kInteger), quoted(key) + m_context);
}

std::optional<int> JsonObjectReader::optionalInteger(std::string_view key) const
{
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    return toInteger(*value, quoted(key) + m_context);
}

double JsonObjectReader::number(std::string_view key, double fallback) const
{
    const Json *value = find(key);
    if (!value)
        return fallback;
    if (!value->is_number())
        fail(key, kNumber, value);
    return toNumber(*value, {});
}

std::optional<double> JsonObjectReader::optionalNumber(std::string_view key) const
{
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        fail(key, kNumber, value);
    return toNumber(*value, {});
}

bool JsonObjectReader::boolean(std::string_view key, bool fallback) const
{
    const Json *value = find(key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        fail(key, kBoolean, value);
    return value->get<bool>();
}

// Example: true gives true; false, 1 or "true" give false; null or a missing key gives nothing.
std::optional<bool> JsonObjectReader::literalTrue(std::string_view key) const
{
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    return value->is_boolean() && value->get<bool>();
}

// Shared by the list readers. It gives nullptr for missing or null, fails for any non-list, and
// otherwise returns the list.
const Json *JsonObjectReader::arrayAt(std::string_view key) const
{
    const Json *value = find(key);
    if (value && !value->is_array())
        fail(key, kList, value);
    return value;
}

QStringList JsonObjectReader::texts(std::string_view key) const
{
    return optionalTexts(key).value_or(QStringList{});
}

// present and the list check run first, so a missing or null key fails as required. The second
// lookup in optionalTexts then always finds a list, which makes the dereference hold.
QStringList JsonObjectReader::requiredTexts(std::string_view key) const
{
    const Json &value = present(key, kList);
    if (!value.is_array())
        fail(key, kList, &value);
    return *optionalTexts(key);
}

std::optional<QStringList> JsonObjectReader::optionalTexts(std::string_view key) const
{
    const Json *array = arrayAt(key);
    if (!array)
        return std::nullopt;
    QStringList out;
    out.reserve(qsizetype(array->size()));
    std::size_t index = 0;
    for (const Json &element : *array) {
        // A wrong element is named by its position counted from 1 plus the key, e.g. "item 3 of
        // \"tags\"".
        if (!element.is_string())
            throw DecodeError(itemOf(index, key) + m_context, kText, kindOf(element));
        out.append(toText(element, {}));
        ++index;
    }
    return out;
}

std::optional<JsonObjectReader::TextEntries> JsonObjectReader::textMap(std::string_view key,
                                                                       std::string_view valueName) const
{
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        fail(key, kObject, value);
    TextEntries entries;
    entries.reserve(value->size());
    for (const auto &[name, text] : value->get_ref<const Json::object_t &>()) {
        // The error names the value with valueName and not with the member's own key, so no key
        // from the reply enters the text.
        if (!text.is_string())
            throw DecodeError(std::string(valueName) + " in " + quoted(key) + m_context, kText, kindOf(text));
        entries.emplace_back(QString::fromStdString(name), toText(text, {}));
    }
    return entries;
}

JsonObjectReader::ObjectEntries JsonObjectReader::objectEntries(std::string_view key) const
{
    const Json *value = find(key);
    if (!value)
        return {};
    if (!value->is_object())
        fail(key, kObject, value);
    ObjectEntries entries;
    entries.reserve(value->size());
    // Each value is copied into its pair, so the entries stay usable after the reply is gone.
    for (const auto &[name, member] : value->get_ref<const Json::object_t &>())
        entries.emplace_back(QString::fromStdString(name), member);
    return entries;
}

const Json &JsonObjectReader::requiredArray(std::string_view key) const
{
    const Json &value = present(key, kList);
    if (!value.is_array())
        fail(key, kList, &value);
    return value;
}

JsonObjectReader JsonObjectReader::requiredObject(std::string_view key) const
{
    const Json &value = present(key, kObject);
    if (!value.is_object())
        fail(key, kObject, &value);
    JsonObjectReader nested(value);
    // Contexts chain outward, e.g. " in \"answer\" in \"user\"", so errors deep in the tree name
    // the whole path.
    nested.m_context = " in " + quoted(key) + m_context;
    return nested;
}

// Validates without converting: a missing or null key passes, and any other non-text fails.
void JsonObjectReader::checkText(std::string_view key) const
{
    const Json *value = find(key);
    if (value && !value->is_string())
        fail(key, kText, value);
}

void JsonObjectReader::checkInteger(std::string_view key) const
{
    // The converted value is dropped; only the kind and the int range are checked.
    if (const Json *value = find(key))
        toInteger(*value, quoted(key) + m_context);
}
