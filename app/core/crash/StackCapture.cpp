/*
 * Captures the calling thread's stack with glibc's backtrace and turns each frame into a JSON
 * object with its hex address and, where the symbol text allows, the module and the demangled
 * function name. Other platforms get an empty array.
 */
#include "core/crash/StackCapture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__GLIBC__)
#include <cxxabi.h>
#include <execinfo.h>
#endif

namespace StackCapture {

#if defined(__GLIBC__)
namespace {
// backtrace_symbols gives "module(mangled+0xoff) [0xaddr]"; keep the module and the readable name.
void describe(const char *symbol, nlohmann::ordered_json &frame)
{
    // For example, "lib.so(_Z3foov+0x1a) [0x...]" gives package "lib.so" and function "foo()".
    // Text without parentheses leaves only the address.
    const std::string text(symbol);
    const auto open = text.find('(');
    const auto plus = text.find('+', open == std::string::npos ? 0 : open);
    const auto close = text.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos)
        return;
    frame["package"] = text.substr(0, open);
    const auto nameEnd = plus != std::string::npos && plus < close ? plus : close;
    const std::string mangled = text.substr(open + 1, nameEnd - open - 1);
    if (mangled.empty())
        return;
    int status = -1;
    char *demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    // If demangling fails, as with a plain C name, the raw name is kept.
    frame["function"] = status == 0 && demangled ? std::string(demangled) : mangled;
    std::free(demangled);
}
} // namespace

nlohmann::ordered_json currentFrames(int skip)
{
    void *addresses[64];
    const int count = backtrace(addresses, 64);
    char **symbols = backtrace_symbols(addresses, count);
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    // Index 0 is the innermost frame, so the skip frames closest to this call are dropped, and the
    // rest are listed outermost first. If skip reaches count, the array is empty.
    for (int i = count - 1; i >= skip; --i) {
        nlohmann::ordered_json frame = nlohmann::ordered_json::object();
        char address[32];
        std::snprintf(address, sizeof address, "%p", addresses[i]);
        frame["instruction_addr"] = address;
        if (symbols)
            describe(symbols[i], frame);
        frames.push_back(std::move(frame));
    }
    // backtrace_symbols returns one block; freeing it once releases every string, and a null
    // result leaves frames with addresses only.
    std::free(symbols);
    return frames;
}
#else
nlohmann::ordered_json currentFrames(int)
{
    return nlohmann::ordered_json::array();
}
#endif

} // namespace StackCapture
