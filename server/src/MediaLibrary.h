#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kestrova::server {

class Database;
using ordered_json = nlohmann::ordered_json;

// Pictures of questions and options, stored as PNG blobs and served at /media/<name>.
// Questions keep only the name; replies carry the absolute address.
class MediaLibrary {
public:
    MediaLibrary(Database &db, std::string publicBaseUrl) : db_(db), base_(std::move(publicBaseUrl)) {}

    static bool isValidName(const std::string &name);
    void store(const std::string &name, const std::string &png); // caller holds the lock
    std::optional<std::string> load(const std::string &name);

    ordered_json url(const std::optional<std::string> &name) const;
    // {"option": "name"} as stored -> {"option": "https://.../media/name"} or null.
    ordered_json optionUrls(const std::optional<std::string> &storedJson) const;

private:
    Database &db_;
    std::string base_;
};

} // namespace kestrova::server
