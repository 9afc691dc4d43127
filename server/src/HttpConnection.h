#pragma once
// One client connection: reads each request under the limits (without a thread while it waits), hands it to
// the worker pool, and writes the answers back in order.
#include "AccessLog.h"
#include "HttpLimits.h"
#include "HttpMessage.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace lexsrv {

/// What every connection of one server shares.
struct HttpShared {
    HttpLimits limits;
    std::function<HttpResponse(HttpRequest&)> dispatch;
    /// True for requests that must run on the worker pool; the others run on the connection's I/O thread.
    std::function<bool(const HttpRequest&)> pooled;
    boost::asio::thread_pool* workers = nullptr;
    AccessLog* log = nullptr;
    /// Adds headers the server puts on every answer (CORS) to one the HTTP layer makes itself; `origin` is
    /// the request's Origin header, empty when unknown.
    std::function<void(const std::string& origin, HttpResponse&)> decorate;
    std::atomic<std::size_t> open{0};
    /// Open connections per client address key.
    std::mutex addressMutex;
    std::unordered_map<std::string, std::size_t> perAddress;
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, HttpShared& shared);
    ~HttpConnection();
    /// Starts reading the first request, or closes at once when its address holds its share of connections.
    void start();

private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;
    void awaitRequest();
    void readHeader();
    void onHeader(boost::beast::error_code ec);
    void readBody();
    void onBody(boost::beast::error_code ec);
    /// Refuses the request on a read error, or closes quietly when the client went or stalled.
    void onReadError(boost::beast::error_code ec);
    /// The reason the header may not be taken, or 0.
    int headerFault(std::string& message) const;
    /// The route's answer; a handler that throws gets 500.
    HttpResponse run(HttpRequest& request);
    /// An answer written out as bytes, and how far it went.
    struct Outgoing {
        std::string bytes;
        std::size_t sent = 0;
        bool failed = false;
    };
    /// Writes a body answer's bytes as far as the socket takes them at once, from any thread while no operation
    /// of the connection is under way; nothing for a file or HEAD answer.
    std::shared_ptr<Outgoing> startSending(const HttpResponse& response, bool keepAlive);
    /// On the I/O thread: sends the rest, then reads the next request or closes.
    void finishSending(const std::shared_ptr<Outgoing>& out, bool keepAlive);
    void send(HttpResponse response, bool keepAlive);
    template <typename Message> void writeSome(std::shared_ptr<Message> message, std::shared_ptr<void> serializer,
                                               bool keepAlive);
    void written(bool keepAlive);
    /// The access log's line for the answer about to go out (its time: until the answer was ready).
    void logAnswer();
    /// Answers an error and closes, reading what the client still sends for a moment so the answer arrives.
    void refuse(int status, const char* code, const std::string& message);
    void drain(std::size_t left);
    void close();
    /// The Origin header of the request being read, also from a header too large to parse.
    std::string requestOrigin() const;

    boost::beast::tcp_stream m_stream;
    HttpShared& m_shared;
    boost::beast::flat_buffer m_buffer;
    std::optional<Parser> m_parser;
    std::string m_address, m_addressKey, m_method, m_path;
    bool m_admitted = false;
    int m_status = 0;
    std::size_t m_bytes = 0;
    std::chrono::steady_clock::time_point m_started;
};

} // namespace lexsrv
