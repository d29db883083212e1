/*
 * Converts between bytes and base64 text with OpenSSL's block encoder and decoder. The url-safe
 * pair maps '-' and '_' onto the standard alphabet and strips or restores '=' padding, then calls
 * the standard pair to do the work.
 */
#include "Base64Url.h"

#include <openssl/evp.h>

#include <vector>

namespace kestrova::server {

std::string Base64Url::encodeStandard(std::string_view bytes)
{
    // Four characters for each three-byte group rounded up, plus one for the terminating NUL the
    // encoder writes; 5 bytes give 8 + 1 = 9.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char *>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    // n counts the characters without the NUL.
    return {reinterpret_cast<const char *>(out.data()), static_cast<size_t>(n)};
}

std::optional<std::string> Base64Url::decodeStandard(std::string_view text)
{
    // Only padded text whose length is a multiple of four gets through, and every character is
    // checked here, so only alphabet characters reach the decoder.
    if (text.size() % 4 != 0)
        return std::nullopt;
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '+' || c == '/' || c == '=';
        if (!ok)
            return std::nullopt;
    }
    if (text.empty())
        return std::string();
    // Three bytes per four characters, plus one spare; 8 characters give 6 + 1 = 7.
    std::vector<unsigned char> out(3 * text.size() / 4 + 1);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char *>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0)
        return std::nullopt;
    // For a 4-character group ending in "==", n is 3 and the real length is 1.
    size_t len = static_cast<size_t>(n);
    // EVP_DecodeBlock counts padding as zero bytes.
    if (text.ends_with("=="))
        len -= 2;
    else if (text.ends_with("="))
        len -= 1;
    return std::string(reinterpret_cast<const char *>(out.data()), len);
}

std::string Base64Url::encode(std::string_view bytes)
{
    std::string s = encodeStandard(bytes);
    while (!s.empty() && s.back() == '=')
        s.pop_back();
    for (char &c : s) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return s;
}

std::optional<std::string> Base64Url::decode(std::string_view text)
{
    std::string s;
    s.reserve(text.size() + 3);
    for (char c : text) {
        if (c == '-')
            s.push_back('+');
        else if (c == '_')
            s.push_back('/');
        else if (c == '+' || c == '/' || c == '=')
            return std::nullopt; // not part of the url-safe alphabet
        else
            s.push_back(c);
    }
    // A single leftover character cannot hold a whole byte. Two leftover characters get "==" and
    // three get "=".
    if (s.size() % 4 == 1)
        return std::nullopt;
    while (s.size() % 4 != 0)
        s.push_back('=');
    return decodeStandard(s);
}

} // namespace kestrova::server
