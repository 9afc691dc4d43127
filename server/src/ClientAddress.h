#pragma once
// The unit that per-client bounds count under: an IPv4 address, or an IPv6 address's /64 network (one host
// is commonly given a whole /64, so counting single IPv6 addresses would give it billions of budgets).
#include <string>

namespace lexsrv {

class ClientAddress {
public:
    /// The key of an address as text: IPv4 unchanged, IPv6 as its /64 ("2001:db8:1:2::/64"), anything else as is.
    static std::string key(const std::string& address);
};

} // namespace lexsrv
