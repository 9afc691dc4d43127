// The unit the per-client bounds count under: one IPv4 address, one IPv6 /64.
#include "ClientAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(ClientAddress, IPv6AddressesOfOneNetworkShareAKeyAndIPv4OnesKeepTheirOwn) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"203.0.113.7", "203.0.113.7"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::/64"},
        {"2001:0DB8:0001:0002:0:0:0:9", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "0:0:0:0::/64"},
        {"not an address", "not an address"},
        {"", ""},
    };
    for (const auto& [address, key] : cases) EXPECT_EQ(lexsrv::ClientAddress::key(address), key) << address;
}

} // namespace
