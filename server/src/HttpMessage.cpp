#include "HttpMessage.h"

#include <algorithm>
#include <cctype>

namespace kestrova::server {

bool CaseInsensitiveLess::operator()(const std::string &a, const std::string &b) const
{
    // Both sides are lowered byte by byte through unsigned char, so "content-length" and
    // "Content-Length" are the same key.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

std::string HttpRequest::header(const std::string &name) const
{
    const auto it = headers.find(name);
    // An absent header and an empty one both return an empty string.
    return it == headers.end() ? std::string() : it->second;
}

std::optional<std::string> HttpRequest::param(const std::string &name) const
{
    const auto it = query.find(name);
    // Unlike header(), tells an absent parameter apart from an empty one.
    if (it == query.end())
        return std::nullopt;
    return it->second;
}

} // namespace kestrova::server
