#pragma once
// Password hashing, bearer tokens and ids, all drawn from libsodium.
#include <cstdint>
#include <optional>
#include <string>

namespace lexsrv {

/// Argon2id cost; tests and benchmarks pick the cheapest, a deployed server the interactive level.
struct HashCost {
    unsigned long long ops;
    std::size_t memory;
    /// The cost libsodium recommends for interactive sign-in.
    static HashCost interactive();
    /// The smallest cost libsodium allows, for tests.
    static HashCost minimal();
};

class Crypto {
public:
    /// Initialises libsodium; false when it cannot run on this machine.
    static bool init();
    /// The Argon2id hash string of a password, or nothing when hashing runs out of memory.
    static std::optional<std::string> hashPassword(const std::string& password, HashCost cost);
    /// True when the password matches the stored hash string.
    static bool verifyPassword(const std::string& password, const std::string& hash);
    /// A new random bearer token: 64 lower-case hex digits.
    static std::string newToken();
    /// The hex hash under which a token is stored, so a database leak reveals no usable token.
    static std::string tokenHash(const std::string& token);
    /// A random id: the prefix and 16 lower-case hex digits.
    static std::string newId(const std::string& prefix);
};

} // namespace lexsrv
