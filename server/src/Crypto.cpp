#include "Crypto.h"

#include <sodium.h>

#include <cstring>

namespace lexsrv {

namespace {
std::string randomHex(std::size_t bytes) {
    unsigned char raw[32];
    randombytes_buf(raw, bytes);
    char hex[65];
    sodium_bin2hex(hex, sizeof hex, raw, bytes);
    return std::string(hex, bytes * 2);
}
} // namespace

HashCost HashCost::interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

HashCost HashCost::minimal() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

bool Crypto::init() {
    return sodium_init() >= 0;
}

std::optional<std::string> Crypto::hashPassword(const std::string& password, HashCost cost) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.ops, cost.memory,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out);
}

bool Crypto::verifyPassword(const std::string& password, const std::string& hash) {
    if (hash.size() >= crypto_pwhash_STRBYTES) return false;
    char stored[crypto_pwhash_STRBYTES] = {};
    std::memcpy(stored, hash.data(), hash.size());
    return crypto_pwhash_str_verify(stored, password.data(), password.size()) == 0;
}

std::string Crypto::newToken() {
    return randomHex(32);
}

std::string Crypto::tokenHash(const std::string& token) {
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    char hex[65];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return std::string(hex, 64);
}

std::string Crypto::newId(const std::string& prefix) {
    return prefix + randomHex(8);
}

} // namespace lexsrv
