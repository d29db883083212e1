/*
 * Builds a throw-away self-signed P-256 CA and a server certificate signed by it, entirely in
 * memory with OpenSSL. Every OpenSSL call that can fail goes through check, which turns the
 * failure into a std::runtime_error naming the step. generate has to make the CA first, because
 * the server certificate takes its issuer name and authority key identifier from the CA. The PEM
 * accessors only serialise what generate left in the struct.
 */
#include "support/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace TestSupport {
namespace {

void check(bool ok, const char *step)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + step + " failed");
}

PkeyPtr newKey()
{
    PkeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key generation");
    return key;
}

// The context names both issuer and subject so that values such as "hash" and "keyid:always" can
// be computed from their keys. X509_add_ext stores its own copy of the extension, which is why ext
// is freed straight afterwards.
void addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    const int ok = X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
    check(ok == 1, "adding extension");
}

X509Ptr newCert(const char *commonName, EVP_PKEY *subjectKey)
{
    X509Ptr cert(X509_new());
    check(cert != nullptr, "X509_new");
    check(X509_set_version(cert.get(), 2) == 1, "version");
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clearing the top bit keeps the 16-byte serial below 2^127, so it encodes as a positive DER
    // integer of at most 16 octets with no padding byte.
    serial[0] &= 0x7f;
    BIGNUM *bn = BN_bin2bn(serial, sizeof serial, nullptr);
    check(bn != nullptr && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get())) != nullptr,
          "serial");
    BN_free(bn);
    // The certificate is valid from one hour ago until two days (172800 seconds) ahead, so a
    // slightly skewed clock still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2 * 24 * 3600);
    X509_NAME *name = X509_get_subject_name(cert.get());
    check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0)
              == 1,
          "subject");
    check(X509_set_pubkey(cert.get(), subjectKey) == 1, "public key");
    return cert;
}

QByteArray toPem(X509 *cert)
{
    BIO *bio = BIO_new(BIO_s_mem());
    check(bio != nullptr && PEM_write_bio_X509(bio, cert) == 1, "PEM output");
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    // QByteArray copies the bytes here, because the buffer belongs to the BIO and is gone after
    // BIO_free.
    QByteArray pem(data, int(len));
    BIO_free(bio);
    return pem;
}

} // namespace

TestCertificates TestCertificates::generate()
{
    TestCertificates out;
    out.caKey = newKey();
    out.caCert = newCert("Kestrova Test CA", out.caKey.get());
    X509 *ca = out.caCert.get();
    check(X509_set_issuer_name(ca, X509_get_subject_name(ca)) == 1, "CA issuer");
    addExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    // The CA's subject key identifier must exist before the server's "keyid:always" authority key
    // identifier is added, since that extension copies it.
    addExtension(ca, ca, NID_subject_key_identifier, "hash");
    check(X509_sign(ca, out.caKey.get(), EVP_sha256()) > 0, "CA signature");

    out.serverKey = newKey();
    out.serverCert = newCert("localhost", out.serverKey.get());
    X509 *srv = out.serverCert.get();
    check(X509_set_issuer_name(srv, X509_get_subject_name(ca)) == 1, "server issuer");
    addExtension(srv, ca, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(srv, ca, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(srv, ca, NID_ext_key_usage, "serverAuth");
    addExtension(srv, ca, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    addExtension(srv, ca, NID_subject_key_identifier, "hash");
    addExtension(srv, ca, NID_authority_key_identifier, "keyid:always");
    check(X509_sign(srv, out.caKey.get(), EVP_sha256()) > 0, "server signature");
    return out;
}

QByteArray TestCertificates::caPem() const
{
    return toPem(caCert.get());
}

QByteArray TestCertificates::serverCertPem() const
{
    return toPem(serverCert.get());
}

} // namespace TestSupport
