#pragma once
// One parsed HTTP request and the answer a route gives for it, free of the HTTP library underneath.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lexsrv {

struct HttpRequest {
    std::string method;
    /// The percent-decoded path, without the query.
    std::string path;
    /// The query's decoded name=value pairs, in order.
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// The peer's IP address.
    std::string remoteAddress;
    /// The whole path, then what each `*` of the matching route stood for.
    std::vector<std::string> matches;

    /// The first header of that name (names compare without case), or "".
    std::string header(std::string_view name) const;
    /// The last header of that name, or "": where a proxy that adds a line of its own (HAProxy) puts its entry.
    std::string lastHeader(std::string_view name) const;
    /// True when the request carries the header.
    bool hasHeader(std::string_view name) const;
    /// The first query parameter of that name, or nothing.
    std::optional<std::string> param(std::string_view name) const;
    /// Fills path and query from a request target; false when it is no origin-form target or its escapes are bad.
    bool setTarget(std::string_view target);
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;
    /// A file sent in place of the body, read as it goes out.
    std::optional<std::filesystem::path> file;

    /// Sets the body and its type.
    void setContent(std::string content, std::string type);
    /// Adds a header to the answer.
    void setHeader(std::string name, std::string value);
    /// Names a request header the answer depends on, in the answer's one Vary header.
    void addVary(const std::string& name);
};

} // namespace lexsrv
