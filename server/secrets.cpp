/*
 * Draws random values from the operating system and digests and compares secrets with OpenSSL. The
 * three Random functions get their bytes through FillRandom, which fills the whole buffer or ends
 * the process, so they have no failure to report.
 */
#include "server/secrets.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <sys/random.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace server {
namespace {

void FillRandom(unsigned char* out, size_t n) {
    size_t done = 0;
    while (done < n) {
        // getrandom may return fewer bytes than asked for, or be interrupted by a signal. The loop
        // goes on until the buffer is full.
        const ssize_t got = ::getrandom(out + done, n - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            std::fputs("stockgame-server: the system random source failed\n", stderr);
            std::abort();
        }
        done += static_cast<size_t>(got);
    }
}

std::string Hex(const unsigned char* data, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

}  // namespace

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    FillRandom(buf.data(), buf.size());
    return Hex(buf.data(), buf.size());
}

std::uint32_t RandomBelow(std::uint32_t bound) {
    if (bound <= 1) return 0;
    // The largest multiple of bound that fits. For bound 10 it is 4,294,967,290, and the few
    // values from there up are drawn again, as they would favour the low remainders.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;  // rejection keeps it uniform
    for (;;) {
        std::uint32_t v;
        FillRandom(reinterpret_cast<unsigned char*>(&v), sizeof v);
        if (v < limit) return v % bound;
    }
}

std::string RandomDigits(int digits) {
    std::string out;
    // Drawn digit by digit, so leading zeros are kept and the length is exact.
    for (int i = 0; i < digits; ++i) out.push_back(static_cast<char>('0' + RandomBelow(10)));
    return out;
}

std::string Sha256Hex(std::string_view text) {
    // Every authorised request digests its token: the algorithm is looked up once and each thread keeps
    // its digest context, instead of a fetch and an allocation per call.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    struct ContextFree {
        void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
    };
    // A context holds the state of a running digest, so threads cannot share one.
    // EVP_DigestInit_ex resets it for each call.
    thread_local std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    const EVP_MD* md = sha256 ? sha256 : EVP_sha256();
    if (!context || EVP_DigestInit_ex(context.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &len) != 1) {
        len = 0;
        EVP_Digest(text.data(), text.size(), digest, &len, EVP_sha256(), nullptr);
    }
    return Hex(digest, len);
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp needs equal lengths. The early return shows only that the lengths differ, and
    // two SHA-256 digests in hex both have 64 characters.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
