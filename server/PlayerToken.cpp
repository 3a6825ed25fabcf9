/*
 * Makes players' tokens and the hashes they are stored under, and checks both, using OpenSSL for
 * randomness, hashing and comparison.
 */
#include "server/PlayerToken.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace server {
namespace {

std::string toHex(const unsigned char* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first, so 0xA7 becomes "a7".
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0xF];
    }
    return out;
}

}  // namespace

std::string PlayerToken::generate() {
    unsigned char bytes[kBytes];
    // Anything but 1 means the bytes may not be random, so no token is made from them.
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("the random generator failed");
    const std::string token = toHex(bytes, sizeof bytes);
    // Unlike a plain memset, this wipe is not optimised away.
    OPENSSL_cleanse(bytes, sizeof bytes);
    return token;
}

std::string PlayerToken::hash(std::string_view token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    // Hashes the hex text, not the 32 bytes behind it; changing that would invalidate stored
    // hashes.
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    return toHex(digest, sizeof digest);
}

bool PlayerToken::sameHash(std::string_view a, std::string_view b) {
    // The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool PlayerToken::wellFormed(std::string_view token) {
    if (token.size() != kBytes * 2) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace server
