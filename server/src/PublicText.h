#pragma once
// What other players see of an account: its names and its picture's address. Names must look like what they
// are (no invisible, control or direction-changing characters) and compare as they look (NFC); a picture's
// address is fetched by every other client, so it must be a plain web address on the public internet.
#include <optional>
#include <string>

namespace lexsrv {

class PublicText {
public:
    /// The name in NFC when it is 1 to `maxBytes` bytes of it and holds no control, format, separator,
    /// unassigned or blank-looking filler character (a zero-width joiner only right after a virama); nothing
    /// otherwise. The input must be valid UTF-8.
    static std::optional<std::string> name(const std::string& text, std::size_t maxBytes);
    /// True for "" or an http(s) address of printable ASCII with a public host name or address; with
    /// `privateHosts` also one of the local network's (loopback, private, single-label names).
    static bool profileUrl(const std::string& url, bool privateHosts = false);
    /// True when the numeric host (IPv4 in any form inet_aton takes, or IPv6) is loopback, private, link-local,
    /// unspecified, multicast or reserved.
    static bool nonPublicAddress(const std::string& host);
};

} // namespace lexsrv
