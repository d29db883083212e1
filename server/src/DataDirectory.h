#pragma once

#include <filesystem>
#include <string>

namespace kestrova::server {

// The service's own folder: database, certificates, signing key, crash reports.
class DataDirectory {
public:
    explicit DataDirectory(std::filesystem::path root);

    static std::filesystem::path defaultPath();

    const std::filesystem::path &root() const { return root_; }
    std::filesystem::path file(const std::string &name) const { return root_ / name; }

    // Reads the file, or creates it with `size` random bytes (mode 0600) when missing.
    std::string secretFile(const std::string &name, size_t size) const;
    // Writes atomically (temp file + rename) with the given permission bits.
    static void writeFile(const std::filesystem::path &path, const std::string &bytes, unsigned mode);
    static std::string readFile(const std::filesystem::path &path);

private:
    std::filesystem::path root_;
};

} // namespace kestrova::server
