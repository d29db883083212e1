/*
 * Makes sure the data directory holds a local certificate authority and a localhost server
 * certificate signed by it, and returns their paths. An existing CA is reused only if both its
 * files load, its self-signature verifies and it has more than 30 days left; otherwise ensure
 * throws and tells the operator which files to remove. A newly created CA deletes the old server
 * certificate so that it is reissued under the new key. The server certificate is reused when it
 * verifies against the CA key and has more than 14 days left; otherwise a new key and certificate
 * are written.
 */
#include "DevCertificates.h"

#include "DataDirectory.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

namespace kestrova::server {

namespace fs = std::filesystem;

namespace {

// Overloaded deleter so that one functor frees each OpenSSL type held by unique_ptr.
struct Free {
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
    void operator()(BIO *p) const { BIO_free(p); }
    void operator()(X509_NAME *p) const { X509_NAME_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Cert = std::unique_ptr<X509, Free>;
using Bio = std::unique_ptr<BIO, Free>;

constexpr long kDay = 24 * 3600;

void fail(const char *what) { throw std::runtime_error(std::string("certificate setup: ") + what); }

Key newKey()
{
    // Generates an elliptic-curve key on the P-256 curve and throws if generation fails.
    Key key(EVP_EC_gen("P-256"));
    if (!key)
        fail("key generation");
    return key;
}

std::string keyPem(EVP_PKEY *key)
{
    Bio bio(BIO_new(BIO_s_mem()));
    // The null cipher arguments write the private key unencrypted; the 0600 file mode set by the
    // caller is its only protection.
    if (!PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr))
        fail("key encoding");
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    // Copies the memory BIO's contents into the string before the BIO is freed.
    return {data, static_cast<size_t>(n)};
}

std::string certPem(X509 *cert)
{
    Bio bio(BIO_new(BIO_s_mem()));
    if (!PEM_write_bio_X509(bio.get(), cert))
        fail("certificate encoding");
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return {data, static_cast<size_t>(n)};
}

Key loadKey(const fs::path &path)
{
    const std::string pem = DataDirectory::readFile(path);
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    // Returns a null Key if the PEM cannot be parsed; callers test for this.
    return Key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

Cert loadCert(const fs::path &path)
{
    const std::string pem = DataDirectory::readFile(path);
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    return Cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

void addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Passing the issuer lets "keyid:always" copy the CA's subject key identifier. For the CA
    // itself, the issuer and the subject are the same certificate.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        fail("extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

Cert newCertificate(EVP_PKEY *subjectKey, const char *commonName, long validDays)
{
    Cert cert(X509_new());
    // Version field 2 means an X.509 v3 certificate, which extensions require.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit keeps the DER integer positive without a leading zero byte.
    serial[0] &= 0x7F; // positive
    BIGNUM *bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // Starting validity one day in the past lets a client whose clock runs slightly behind accept
    // the certificate. The issuer name is set by the caller.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -kDay);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), validDays * kDay);
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("Kestrova development"),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0);
    return cert;
}

void signWith(X509 *cert, EVP_PKEY *key)
{
    if (!X509_sign(cert, key, EVP_sha256()))
        fail("signing");
}

// Returns true only if the certificate's signature checks against the CA key and notAfter lies
// beyond now plus the margin. With a margin of 14 days, a certificate that expires in 10 days
// fails.
bool stillGood(X509 *cert, EVP_PKEY *caKey, long marginDays)
{
    if (X509_verify(cert, caKey) != 1)
        return false;
    time_t limit = std::time(nullptr) + marginDays * kDay;
    return X509_cmp_time(X509_get0_notAfter(cert), &limit) > 0;
}

} // namespace

CertificatePaths DevCertificates::ensure(const DataDirectory &dir)
{
    CertificatePaths paths{dir.file("ca.pem"), dir.file("server.pem"), dir.file("server-key.pem")};
    const fs::path caKeyPath = dir.file("ca-key.pem");

    Key caKey;
    Cert ca;
    if (fs::exists(paths.caCertificate) && fs::exists(caKeyPath)) {
        caKey = loadKey(caKeyPath);
        ca = loadCert(paths.caCertificate);
        if (!caKey || !ca || !stillGood(ca.get(), caKey.get(), 30))
            throw std::runtime_error("the local CA in " + dir.root().string()
                                     + " is unreadable or expiring; remove ca.pem and ca-key.pem to create a new one");
    } else {
        caKey = newKey();
        ca = newCertificate(caKey.get(), "Kestrova Development CA", 3650);
        // Self-signed: the issuer name is the CA's own subject.
        X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
        addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
        addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
        signWith(ca.get(), caKey.get());
        DataDirectory::writeFile(caKeyPath, keyPem(caKey.get()), 0600);
        DataDirectory::writeFile(paths.caCertificate, certPem(ca.get()), 0644);
        // Removing the server certificate forces the check below to fail, so a new server
        // certificate is signed by the new CA.
        fs::remove(paths.serverCertificate);
    }

    if (fs::exists(paths.serverCertificate) && fs::exists(paths.serverKey)) {
        Cert current = loadCert(paths.serverCertificate);
        // Only the certificate is checked; the existing key file is reused as it is.
        if (current && stillGood(current.get(), caKey.get(), 14))
            return paths;
    }

    Key key = newKey();
    Cert cert = newCertificate(key.get(), "localhost", 397);
    X509_set_issuer_name(cert.get(), X509_get_subject_name(ca.get()));
    addExtension(cert.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(cert.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    // Covers the localhost name and both loopback addresses, for IPv4 and IPv6.
    addExtension(cert.get(), ca.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    addExtension(cert.get(), ca.get(), NID_subject_key_identifier, "hash");
    addExtension(cert.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    signWith(cert.get(), caKey.get());
    DataDirectory::writeFile(paths.serverKey, keyPem(key.get()), 0600);
    DataDirectory::writeFile(paths.serverCertificate, certPem(cert.get()), 0644);
    return paths;
}

} // namespace kestrova::server
