#pragma once
#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace TestSupport {

struct X509Deleter {
    void operator()(X509 *x) const { X509_free(x); }
};
struct PkeyDeleter {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
using X509Ptr = std::unique_ptr<X509, X509Deleter>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyDeleter>;

// A throw-away CA and a server certificate it signed, made in memory for one test run.
// The server certificate names IP:127.0.0.1 and DNS:localhost.
struct TestCertificates {
    X509Ptr caCert;
    PkeyPtr caKey;
    X509Ptr serverCert;
    PkeyPtr serverKey;

    QByteArray caPem() const;
    QByteArray serverCertPem() const;

    // Throws std::runtime_error if OpenSSL refuses any step.
    static TestCertificates generate();
};

} // namespace TestSupport
