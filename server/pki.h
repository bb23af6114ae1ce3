#pragma once
// The local server's own certificate authority. On first start the server makes a CA and a server
// certificate it signs for "localhost" and 127.0.0.1, in its data folder; later starts reuse them, and
// a server certificate that no longer verifies against the CA, or expires within a day, is made anew
// (the whole set when the CA itself is unusable). Private keys are written owner-only (mode 0600) from
// the moment the file exists. The game trusts the CA file; nothing turns certificate checks off.
//
// The building blocks are public so test fixtures can make certificates the same way.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace server::pki {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// An EC P-256 key.
Key NewKey();
// A certificate for `key` valid from an hour ago for `validDays`, signed by `issuerKey` (itself when
// `issuer` is null). A CA certificate may sign others; a server certificate names `altNames`
// ("DNS:localhost,IP:127.0.0.1"). Null on failure.
Cert MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool ca,
                     const char* altNames, int validDays);

bool WriteCertificate(const std::filesystem::path& path, X509* cert, std::string* error);
// Written to a temporary file created with mode 0600, then renamed into place.
bool WritePrivateKey(const std::filesystem::path& path, EVP_PKEY* key, std::string* error);
Cert ReadCertificate(const std::filesystem::path& path);
Key ReadPrivateKey(const std::filesystem::path& path);

struct ServerCertificates {
    std::filesystem::path caCert;  // the file the game trusts
    std::filesystem::path serverCert, serverKey;
};

// Makes or reuses the CA and server certificate in `dir` (created owner-only when missing).
std::optional<ServerCertificates> EnsureServerCertificates(const std::filesystem::path& dir, std::string* error);

}  // namespace server::pki
