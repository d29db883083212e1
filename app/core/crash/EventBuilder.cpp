/*
 * Assembles report events as ordered JSON. The constructor captures release, environment, OS and
 * app contexts and the loaded debug images once. base() copies these into each event along with a
 * fresh random id and the current time. exceptionEvent() adds to that an exception entry, an
 * optional stack trace and debug metadata. describe() turns an exception_ptr into the type and
 * message that exceptionEvent() takes, so callers pass its result on after setting mechanism and
 * handled.
 */
#include "core/crash/EventBuilder.h"
#include "core/crash/DebugImages.h"

#include <QRandomGenerator>
#include <QSysInfo>

#include <cstdlib>
#include <typeinfo>

#if defined(__GNUC__)
#include <cxxabi.h>
#endif

namespace {

// Each pass draws one random byte and writes it as two lowercase hex digits, high nibble first:
// byte 0xA7 becomes "a7", so `bytes` bytes give 2*bytes characters.
std::string randomHex(int bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size_t(bytes) * 2);
    for (int i = 0; i < bytes; ++i) {
        const auto b = quint8(QRandomGenerator::global()->bounded(256));
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// With GCC or Clang the ABI demangler is tried; its malloc'd buffer is freed on both branches, and
// any failure falls back to the raw implementation name.
std::string readableTypeName(const std::type_info *type)
{
    if (!type)
        return "unknown";
#if defined(__GNUC__)
    int status = -1;
    char *name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    if (status == 0 && name) {
        std::string out(name);
        std::free(name);
        return out;
    }
    std::free(name);
#endif
    return type->name();
}

} // namespace

EventBuilder::EventBuilder(const CrashReportingOptions &options)
    : m_release(options.release().toStdString())
    , m_environment(options.environment.toStdString())
    , m_startTime(options.startTime)
{
    // Computed once here and copied into every event by base(), so later OS or app changes are not
    // reflected; the same holds for the image list below.
    m_contexts["os"] = {{"name", QSysInfo::productType().toStdString()},
                        {"version", QSysInfo::productVersion().toStdString()},
                        {"kernel_version", QSysInfo::kernelVersion().toStdString()},
                        {"pretty_name", QSysInfo::prettyProductName().toStdString()}};
    m_contexts["app"] = {{"app_name", options.appName.toStdString()},
                         {"app_version", options.appVersion.toStdString()},
                         {"app_start_time", options.startTime.toUTC()
                                                .toString(Qt::ISODateWithMs)
                                                .toStdString()},
                         {"cpu_arch", QSysInfo::currentCpuArchitecture().toStdString()}};
    m_debugMeta = {{"images", DebugImages::loaded()}};
}

std::string EventBuilder::newEventId()
{
    return randomHex(16);
}

std::string EventBuilder::newSpanId()
{
    return randomHex(8);
}

// Milliseconds divided by 1000 give fractional seconds: 1500 ms becomes 1.5.
double EventBuilder::nowSeconds()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

double EventBuilder::toSeconds(const QDateTime &time)
{
    return double(time.toMSecsSinceEpoch()) / 1000.0;
}

nlohmann::ordered_json EventBuilder::base(const std::string &level) const
{
    nlohmann::ordered_json event;
    event["event_id"] = newEventId();
    event["timestamp"] = nowSeconds();
    event["platform"] = "native";
    event["level"] = level;
    event["release"] = m_release;
    event["environment"] = m_environment;
    event["contexts"] = m_contexts;
    event["sdk"] = {{"name", "kestrova.crash"}, {"version", "1.0.0"}};
    return event;
}

nlohmann::ordered_json EventBuilder::exceptionEvent(const Exception &exception,
                                                    nlohmann::ordered_json frames,
                                                    const std::string &level) const
{
    nlohmann::ordered_json event = base(level);
    nlohmann::ordered_json value;
    value["type"] = exception.type;
    value["value"] = exception.value;
    value["mechanism"] = {{"type", exception.mechanism}, {"handled", exception.handled}};
    // Only a non-empty array becomes a stack trace; null or an empty list leaves the exception
    // without one.
    const bool hasStack = frames.is_array() && !frames.empty();
    if (hasStack)
        value["stacktrace"] = {{"frames", std::move(frames)}};
    event["exception"] = {{"values", nlohmann::ordered_json::array({std::move(value)})}};
    if (!exception.where.empty())
        event["tags"] = {{"where", exception.where}};
    // Debug images go only with a stack trace, and only when at least one image was found at
    // construction.
    if (hasStack && !m_debugMeta["images"].empty())
        event["debug_meta"] = m_debugMeta;
    return event;
}

EventBuilder::Exception EventBuilder::describe(std::exception_ptr error)
{
    Exception out;
    out.mechanism = "generic";
    // Rethrowing recovers the dynamic type and message from an exception_ptr; a null pointer skips
    // the throw and yields type "unknown" with an empty value.
    try {
        if (error)
            std::rethrow_exception(error);
        out.type = "unknown";
    } catch (const std::exception &e) {
        out.type = readableTypeName(&typeid(e));
        out.value = e.what();
    } catch (...) {
#if defined(__GNUC__)
        // For a thrown value not derived from std::exception the ABI still reports its type, so a
        // thrown int reads "int".
        out.type = readableTypeName(abi::__cxa_current_exception_type());
#else
        out.type = "non-standard exception";
#endif
    }
    return out;
}
