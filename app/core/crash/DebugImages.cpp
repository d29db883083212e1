/*
 * Lists the modules mapped into the process on Linux by walking the program headers of each loaded
 * object. For each one it takes the span of its loadable segments and the GNU build id from its
 * note segments, then emits an image entry with path, load address, size and ids; other platforms
 * get an empty array.
 */
#include "core/crash/DebugImages.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <string>

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#endif

namespace DebugImages {

#if defined(__linux__)
namespace {

std::string hex(const unsigned char *bytes, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

// The first 16 bytes of the build id read as a little-endian GUID.
std::string debugIdOf(std::string buildId)
{
    // Pads a short build id to 16 bytes; a longer one is cut off by the substrings below.
    buildId.resize(32, '0');
    auto swap = [&](size_t at, size_t bytes) {
        for (size_t i = 0; i < bytes / 2; ++i) {
            for (size_t k = 0; k < 2; ++k)
                std::swap(buildId[at + i * 2 + k], buildId[at + (bytes - 1 - i) * 2 + k]);
        }
    };
    // Reverses bytes within the first three groups, e.g. a build id starting 01020304 0506 0708
    // gives 04030201-0605-0807-...; the last two groups keep their order.
    swap(0, 4);
    swap(8, 2);
    swap(12, 2);
    return buildId.substr(0, 8) + "-" + buildId.substr(8, 4) + "-" + buildId.substr(12, 4) + "-"
           + buildId.substr(16, 4) + "-" + buildId.substr(20, 12);
}

std::string shortened(QString path)
{
    const QString home = QDir::homePath();
    // Example: home /home/u and path /home/u/lib/x.so give ~/lib/x.so; a path that only shares a
    // prefix, such as /home/user2/x.so, is left alone.
    if (!home.isEmpty() && home != QLatin1String("/") && path.startsWith(home + QLatin1Char('/')))
        path = QLatin1Char('~') + path.mid(home.size());
    return path.toStdString();
}

int addModule(dl_phdr_info *info, size_t, void *data)
{
    auto &images = *static_cast<nlohmann::ordered_json *>(data);
    // low starts at the largest address so the first PT_LOAD sets it; these addresses are relative
    // to dlpi_addr.
    ElfW(Addr) low = ~ElfW(Addr)(0);
    ElfW(Addr) high = 0;
    std::string buildId;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_LOAD) {
            low = std::min(low, ph.p_vaddr);
            high = std::max(high, ph.p_vaddr + ph.p_memsz);
        } else if (ph.p_type == PT_NOTE && buildId.empty()) {
            auto *note = reinterpret_cast<const unsigned char *>(info->dlpi_addr + ph.p_vaddr);
            const unsigned char *end = note + ph.p_memsz;
            while (note + sizeof(ElfW(Nhdr)) <= end) {
                const auto *header = reinterpret_cast<const ElfW(Nhdr) *>(note);
                const unsigned char *name = note + sizeof(ElfW(Nhdr));
                // Name and descriptor are each padded to a multiple of 4 bytes.
                const unsigned char *desc = name + ((header->n_namesz + 3) & ~3u);
                if (desc + header->n_descsz > end)
                    break;
                if (header->n_type == NT_GNU_BUILD_ID && header->n_namesz == 4
                    && std::string(reinterpret_cast<const char *>(name), 3) == "GNU") {
                    buildId = hex(desc, header->n_descsz);
                    break;
                }
                note = desc + ((header->n_descsz + 3) & ~3u);
            }
        }
    }
    // No loadable segment: nothing to map addresses to.
    if (high <= low)
        return 0;
    QString path = QString::fromLocal8Bit(info->dlpi_name);
    // A nameless object seen while the list is still empty is taken as the executable and resolved
    // through /proc/self/exe; any other nameless one is dropped at the next check.
    if (path.isEmpty() && images.empty()) // the executable itself
        path = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (path.isEmpty())
        return 0;
    char address[32];
    std::snprintf(address, sizeof address, "0x%llx",
                  static_cast<unsigned long long>(info->dlpi_addr + low));
    nlohmann::ordered_json image;
    image["type"] = "elf";
    image["code_file"] = shortened(path);
    image["image_addr"] = address;
    image["image_size"] = static_cast<unsigned long long>(high - low);
    if (!buildId.empty()) {
        image["code_id"] = buildId;
        image["debug_id"] = debugIdOf(buildId);
    }
    images.push_back(std::move(image));
    // Zero keeps dl_iterate_phdr going to the next object.
    return 0;
}

} // namespace

nlohmann::ordered_json loaded()
{
    nlohmann::ordered_json images = nlohmann::ordered_json::array();
    dl_iterate_phdr(&addModule, &images);
    return images;
}
#else
nlohmann::ordered_json loaded()
{
    return nlohmann::ordered_json::array();
}
#endif

} // namespace DebugImages
