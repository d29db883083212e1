#pragma once

#include <filesystem>

namespace kestrova::server {

class DataDirectory;

struct CertificatePaths {
    std::filesystem::path caCertificate;     // ca.pem: what the client's development build trusts
    std::filesystem::path serverCertificate; // server.pem
    std::filesystem::path serverKey;         // server-key.pem (0600)
};

// A local certificate authority and a server certificate for 127.0.0.1, ::1 and localhost,
// created on first start and renewed when the server certificate nears its end.
class DevCertificates {
public:
    static CertificatePaths ensure(const DataDirectory &dir);
};

} // namespace kestrova::server
