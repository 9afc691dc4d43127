#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

/// Points asset lookups at the shipped assets and the writable directory at a private temporary one, once per
/// process, so a harness never touches a player's saved files; returns the writable directory.
const std::string& prepareFuzzEnvironment();

/// Returns the fuzzer's bytes as a string.
inline std::string fuzzText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
