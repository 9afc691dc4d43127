#include "ClientAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdio>

namespace lexsrv {

std::string ClientAddress::key(const std::string& address) {
    in6_addr v6{};
    if (address.find(':') == std::string::npos || inet_pton(AF_INET6, address.c_str(), &v6) != 1) return address;
    const unsigned char* b = v6.s6_addr;
    char text[40];
    std::snprintf(text, sizeof text, "%x:%x:%x:%x::/64", b[0] << 8 | b[1], b[2] << 8 | b[3], b[4] << 8 | b[5],
                  b[6] << 8 | b[7]);
    return text;
}

} // namespace lexsrv
