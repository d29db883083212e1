/*
 * Stores PNG blobs by name in the media table and turns stored names into absolute addresses under
 * the public base URL. load() checks the name before querying, and the stored option map becomes a
 * map of URLs.
 */
#include "MediaLibrary.h"

#include "Database.h"

namespace kestrova::server {

bool MediaLibrary::isValidName(const std::string &name)
{
    // Example: "a.png" has the minimum 5 characters; "Photo.png" fails on the uppercase P.
    if (name.size() < 5 || name.size() > 80 || !name.ends_with(".png"))
        return false;
    // The scan stops before the last four characters, the ".png" already checked.
    for (size_t i = 0; i + 4 < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    }
    return true;
}

void MediaLibrary::store(const std::string &name, const std::string &png)
{
    // INSERT OR REPLACE overwrites any picture already stored under the same name.
    Statement st = db_.prepare("INSERT OR REPLACE INTO media (name, bytes) VALUES (?, ?)");
    st.bind(1, name).bindBlob(2, png).run();
}

std::optional<std::string> MediaLibrary::load(const std::string &name)
{
    // Invalid names return nothing without reaching the database.
    if (!isValidName(name))
        return std::nullopt;
    auto lock = db_.lock();
    Statement st = db_.prepare("SELECT bytes FROM media WHERE name = ?");
    st.bind(1, name);
    if (!st.step())
        return std::nullopt;
    return st.blob(0);
}

ordered_json MediaLibrary::url(const std::optional<std::string> &name) const
{
    // An absent name becomes JSON null, not an empty URL.
    if (!name)
        return nullptr;
    return base_ + "/media/" + *name;
}

ordered_json MediaLibrary::optionUrls(const std::optional<std::string> &storedJson) const
{
    if (!storedJson)
        return nullptr;
    const ordered_json stored = ordered_json::parse(*storedJson, nullptr, false);
    // Text that does not parse, or is not an object, gives null for the whole map.
    if (!stored.is_object())
        return nullptr;
    ordered_json out = ordered_json::object();
    for (const auto &[option, name] : stored.items())
        out[option] = url(name.get<std::string>());
    return out;
}

} // namespace kestrova::server
