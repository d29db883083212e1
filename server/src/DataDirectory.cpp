/*
 * Locates and prepares the service's data folder and does its file input and output. It reads
 * whole files and replaces files through a temp file and a rename. secretFile joins the two: it
 * rereads an existing file, or generates random bytes once and writes them with owner-only
 * permissions.
 */
#include "DataDirectory.h"

#include "SecureRandom.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kestrova::server {

namespace fs = std::filesystem;

DataDirectory::DataDirectory(fs::path root) : root_(std::move(root))
{
    // The chmod that follows is needed because create_directories applies the umask and leaves an
    // existing folder's mode unchanged.
    fs::create_directories(root_);
    // Keys live here; nobody else needs to list or read the folder.
    ::chmod(root_.c_str(), 0700);
}

fs::path DataDirectory::defaultPath()
{
    // Only absolute paths are accepted; an empty or relative value falls through to the next
    // choice. XDG_DATA_HOME=/data gives /data/kestrova-server.
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "kestrova-server";
    if (const char *home = std::getenv("HOME"); home && *home == '/')
        return fs::path(home) / ".local" / "share" / "kestrova-server";
    return fs::current_path() / "kestrova-server-data";
}

void DataDirectory::writeFile(const fs::path &path, const std::string &bytes, unsigned mode)
{
    const fs::path tmp = path.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        throw std::runtime_error("cannot write " + tmp.string() + ": " + std::strerror(errno));
    ::fchmod(fd, mode);
    size_t off = 0;
    while (off < bytes.size()) {
        // write may store fewer bytes than asked or be interrupted, so the loop resumes from off
        // until all bytes are written.
        const ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            throw std::runtime_error("cannot write " + tmp.string());
        }
        off += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    // rename replaces the target in one step, so readers see either the old file or the new one.
    fs::rename(tmp, path);
}

std::string DataDirectory::readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string DataDirectory::secretFile(const std::string &name, size_t size) const
{
    const fs::path path = file(name);
    if (fs::exists(path)) {
        std::string bytes = readFile(path);
        // A file of the wrong size is refused rather than regenerated, because a new random file
        // would replace an existing secret.
        if (bytes.size() == size)
            return bytes;
        throw std::runtime_error(path.string() + " has an unexpected size; remove it to generate a new one");
    }
    const std::string bytes = SecureRandom::bytes(size);
    writeFile(path, bytes, 0600);
    return bytes;
}

} // namespace kestrova::server
