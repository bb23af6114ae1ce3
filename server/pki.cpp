/*
 * Creates, stores and reloads the keys and certificates the server uses for TLS.
 * EnsureServerCertificates drives the rest: it reads what the folder holds, tests each certificate
 * with its key and issuer, and makes and writes anew what fails. The CA is settled first because
 * it signs the server certificate, so replacing it replaces the server's pair too. Failures travel
 * up as null, false or empty results, with a text in `error` where the caller passed one.
 */
#include "server/pki.h"

#include <cstdio>
#include <ctime>

#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "server/private_file.h"

namespace server::pki {
namespace fs = std::filesystem;
namespace {

constexpr int kCaDays = 3650;
constexpr int kServerDays = 397;
constexpr const char* kLoopbackNames = "DNS:localhost,IP:127.0.0.1";

bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The key identifier extensions are worked out from these two certificates: the subject's from
    // the key in `cert`, the authority's from `issuer`. Both must therefore be filled in far
    // enough before this is called.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not adding it worked.
    X509_EXTENSION_free(ext);
    return ok;
}

bool SetRandomSerial(X509* cert) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return false;
    // The top bit is the sign in the encoded integer: a first byte of 0xFF becomes 0x7F, leaving
    // 127 random bits.
    bytes[0] &= 0x7F;  // a positive serial
    BIGNUM* bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    const bool ok = bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    return ok;
}

// Runs `write` on a memory buffer and returns what it produced; an empty string means failure.
template <typename Writer>
std::string ToPem(Writer write) {
    BIO* bio = BIO_new(BIO_s_mem());
    std::string text;
    if (bio && write(bio)) {
        char* data = nullptr;
        const long len = BIO_get_mem_data(bio, &data);
        // Copied before BIO_free, because `data` points into the buffer's own memory.
        text.assign(data, static_cast<size_t>(len));
    }
    BIO_free(bio);
    return text;
}

// For a CA the same certificate is passed as `cert` and `issuer`, which makes this a check of its
// own signature. Null arguments count as unusable, so results of failed reads can be passed
// straight in.
bool UsableFor(X509* cert, EVP_PKEY* key, X509* issuer) {
    if (!cert || !key || !issuer) return false;
    if (X509_check_private_key(cert, key) != 1) return false;
    EVP_PKEY* issuerKey = X509_get0_pubkey(issuer);
    if (!issuerKey || X509_verify(cert, issuerKey) != 1) return false;
    std::time_t soon = std::time(nullptr) + 24 * 3600;
    // X509_cmp_time gives 0 for a time it cannot read, so that counts as unusable too. A
    // certificate with 23 hours left fails and one with 25 hours passes.
    return X509_cmp_time(X509_get0_notAfter(cert), &soon) > 0;
}

}  // namespace

Key NewKey() { return Key(EVP_EC_gen("P-256")); }

Cert MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool ca,
                     const char* altNames, int validDays) {
    Cert cert(X509_new());
    if (!cert || !key || !issuerKey) return nullptr;
    X509* c = cert.get();
    // The field counts from zero, so 2 stands for X.509 version 3, the version that allows
    // extensions.
    X509_set_version(c, 2);
    if (!SetRandomSerial(c)) return nullptr;
    // Starting an hour back lets a client whose clock runs slightly behind accept a new
    // certificate at once.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), static_cast<long>(validDays) * 24 * 3600);
    // Must come before the extensions, since the subject key identifier is a hash of this key.
    X509_set_pubkey(c, key);
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                               0);
    X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : c;
    bool ok = true;
    if (ca) {
        ok = ok && AddExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
        ok = ok && AddExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        ok = ok && AddExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE");
        ok = ok && AddExtension(c, signer, NID_key_usage, "critical,digitalSignature");
        ok = ok && AddExtension(c, signer, NID_ext_key_usage, "serverAuth");
        ok = ok && AddExtension(c, signer, NID_subject_alt_name, altNames ? altNames : kLoopbackNames);
    }
    ok = ok && AddExtension(c, signer, NID_subject_key_identifier, "hash");
    // "keyid:always" fails if the issuer has no subject key identifier, so the one added above is
    // needed on the CA as well.
    if (issuer) ok = ok && AddExtension(c, signer, NID_authority_key_identifier, "keyid:always");
    // Signed last, because the signature covers all fields set above and a later change would
    // break it.
    if (!ok || !X509_sign(c, issuerKey, EVP_sha256())) return nullptr;
    return cert;
}

bool WriteCertificate(const fs::path& path, X509* cert, std::string* error) {
    const std::string pem = ToPem([&](BIO* b) { return PEM_write_bio_X509(b, cert) == 1; });
    if (pem.empty()) {
        if (error) *error = "cannot encode a certificate";
        return false;
    }
    return WriteFileAtomically(path, pem, 0644, error);
}

bool WritePrivateKey(const fs::path& path, EVP_PKEY* key, std::string* error) {
    // No cipher or passphrase is given, so a restart can load the key without asking; access rests
    // on the file mode.
    const std::string pem =
        ToPem([&](BIO* b) { return PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr) == 1; });
    if (pem.empty()) {
        if (error) *error = "cannot encode a key";
        return false;
    }
    return WriteFileAtomically(path, pem, 0600, error);
}

// A file that cannot be opened and one that holds no certificate both give null, so the caller
// treats them alike.
Cert ReadCertificate(const fs::path& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    Cert cert(PEM_read_X509(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    return cert;
}

Key ReadPrivateKey(const fs::path& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    Key key(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    return key;
}

std::optional<ServerCertificates> EnsureServerCertificates(const fs::path& dir, std::string* error) {
    if (!engine::EnsurePrivateDir(dir, error)) return std::nullopt;
    ServerCertificates out{dir / "ca.pem", dir / "server.pem", dir / "server.key"};
    const fs::path caKeyPath = dir / "ca.key";

    Cert ca = ReadCertificate(out.caCert);
    Key caKey = ReadPrivateKey(caKeyPath);
    const bool caUsable = ca && caKey && UsableFor(ca.get(), caKey.get(), ca.get());
    if (!caUsable) {
        // An unusable CA cannot be trusted by anyone any more, so a new one replaces it rather than the
        // server refusing to start; the line says which file the clients must trust again.
        std::error_code ec;
        if (fs::exists(out.caCert, ec) || fs::exists(caKeyPath, ec))
            engine::Log::Warning("stockgame-server: the CA in " + out.caCert.string() +
                                 " is unreadable or does not match " + caKeyPath.filename().string() +
                                 "; made a new CA there, which clients must trust instead");
        caKey = NewKey();
        ca = caKey ? MakeCertificate(caKey.get(), "stockgame local server CA", nullptr, caKey.get(), true, nullptr,
                                     kCaDays)
                   : nullptr;
        // The key is written before its certificate. If the second write fails, the next start
        // finds a pair that does not match and makes a new one.
        if (!ca || !WritePrivateKey(caKeyPath, caKey.get(), error) || !WriteCertificate(out.caCert, ca.get(), error)) {
            if (error && error->empty()) *error = "cannot make the server's CA";
            return std::nullopt;
        }
    }
    // After a new CA the old server files are not even read: the nulls fail UsableFor, which leads
    // to a new pair signed by the new CA.
    Cert cert = caUsable ? ReadCertificate(out.serverCert) : nullptr;
    Key key = caUsable ? ReadPrivateKey(out.serverKey) : nullptr;
    if (!UsableFor(cert.get(), key.get(), ca.get())) {
        key = NewKey();
        cert = key ? MakeCertificate(key.get(), "localhost", ca.get(), caKey.get(), false, kLoopbackNames, kServerDays)
                   : nullptr;
        if (!cert || !WritePrivateKey(out.serverKey, key.get(), error) ||
            !WriteCertificate(out.serverCert, cert.get(), error)) {
            // Fills in a general reason only when the failed step left none, so a more precise
            // message from a write is kept.
            if (error && error->empty()) *error = "cannot make the server certificate";
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace server::pki
