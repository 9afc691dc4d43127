#include "HttpConnection.h"

#include "ClientAddress.h"
#include "Reply.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/file_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/serializer.hpp>
#include <boost/beast/http/write.hpp>

#include <cerrno>
#include <sys/socket.h>

namespace lexsrv {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;

namespace {
// Unparsed bytes one connection may hold: a whole header, or the next piece of a body.
constexpr std::size_t kBufferBytes = 32 * 1024;
// After a refusal, what is read and dropped so the client sees the answer rather than a reset.
constexpr std::size_t kDrainBytes = 256 * 1024;
constexpr std::chrono::seconds kDrainTime{2};

bool quietEnd(beast::error_code ec) {
    return ec == http::error::end_of_stream || ec == beast::error::timeout || ec == net::error::connection_reset ||
           ec == net::error::eof || ec == net::error::operation_aborted || ec == http::error::partial_message ||
           ec == net::error::broken_pipe;
}

// The path as logged: no query (it may hold secrets), no bytes that could forge a line.
std::string loggedPath(std::string_view target) {
    target = target.substr(0, std::min(target.find('?'), std::size_t{256}));
    std::string out;
    for (unsigned char c : target) {
        if (c > 0x20 && c < 0x7f) out.push_back(static_cast<char>(c));
        else {
            static const char hex[] = "0123456789ABCDEF";
            out += {'%', hex[c >> 4], hex[c & 15]};
        }
    }
    return out;
}
} // namespace

HttpConnection::HttpConnection(net::ip::tcp::socket socket, HttpShared& shared)
    : m_stream(std::move(socket)), m_shared(shared), m_buffer(kBufferBytes) {
    ++m_shared.open;
    beast::error_code ec;
    const auto peer = m_stream.socket().remote_endpoint(ec);
    if (!ec) {
        auto address = peer.address();
        if (address.is_v6() && address.to_v6().is_v4_mapped())
            address = net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
        m_address = address.to_string();
    }
    m_addressKey = ClientAddress::key(m_address);
    std::lock_guard lock(m_shared.addressMutex);
    std::size_t& held = m_shared.perAddress[m_addressKey];
    m_admitted = held < m_shared.limits.connectionsPerAddress;
    if (m_admitted) ++held;
    else if (held == 0) m_shared.perAddress.erase(m_addressKey);
}

HttpConnection::~HttpConnection() {
    --m_shared.open;
    if (!m_admitted) return;
    std::lock_guard lock(m_shared.addressMutex);
    auto it = m_shared.perAddress.find(m_addressKey);
    if (it != m_shared.perAddress.end() && --it->second == 0) m_shared.perAddress.erase(it);
}

void HttpConnection::start() {
    if (!m_admitted) return close();
    awaitRequest();
}

// Between requests the connection waits for the next one's first byte under the idle limit; from that byte the
// whole request must arrive within the request limit.
void HttpConnection::awaitRequest() {
    m_method = "-";
    m_path = "-";
    if (m_buffer.size() > 0) return readHeader();
    m_buffer.shrink_to_fit();
    m_stream.expires_after(m_shared.limits.idleTime);
    m_stream.async_read_some(m_buffer.prepare(4096), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
        if (ec) return self->close();
        self->m_buffer.commit(n);
        self->readHeader();
    });
}

void HttpConnection::readHeader() {
    m_started = std::chrono::steady_clock::now();
    m_parser.emplace();
    m_parser->header_limit(static_cast<std::uint32_t>(m_shared.limits.headerBytes));
    m_parser->body_limit(m_shared.limits.bodyBytes);
    m_stream.expires_after(m_shared.limits.requestTime);
    http::async_read_header(m_stream, m_buffer, *m_parser,
                            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHeader(ec); });
}

int HttpConnection::headerFault(std::string& message) const {
    const auto& req = m_parser->get();
    std::size_t count = 0, codings = 0;
    for (const auto& field : req) {
        ++count;
        if (field.name() == http::field::transfer_encoding) {
            ++codings;
            // Only chunked is understood; any other coding would leave the body's end unknown.
            if (!beast::iequals(field.value(), "chunked")) codings = 2;
        }
    }
    if (count > m_shared.limits.headerCount) return message = "too many header lines", 431;
    if (codings > 1) return message = "only Transfer-Encoding: chunked is accepted", 400;
    if (req.version() != 10 && req.version() != 11) return message = "HTTP/1.0 or HTTP/1.1 only", 400;
    return 0;
}

void HttpConnection::onHeader(beast::error_code ec) {
    if (ec) return onReadError(ec);
    m_method = std::string(m_parser->get().method_string());
    m_path = loggedPath(m_parser->get().target());
    std::string message;
    if (const int status = headerFault(message)) return refuse(status, status == 431 ? "too_large" : "bad_request",
                                                               message);
    const auto expect = m_parser->get()[http::field::expect];
    if (!expect.empty()) {
        if (!beast::iequals(expect, "100-continue")) return refuse(417, "bad_request", "unknown expectation");
        static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        return net::async_write(m_stream, net::buffer(kContinue),
                                [self = shared_from_this()](beast::error_code wec, std::size_t) {
                                    if (wec) return self->close();
                                    self->readBody();
                                });
    }
    readBody();
}

void HttpConnection::readBody() {
    if (m_parser->is_done()) return onBody({});
    http::async_read(m_stream, m_buffer, *m_parser,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onBody(ec); });
}

void HttpConnection::onReadError(beast::error_code ec) {
    if (ec == http::error::header_limit) return refuse(431, "too_large", "the header is over its limit");
    if (ec == http::error::body_limit) return refuse(413, "too_large", "the body is over 64 KiB");
    if (quietEnd(ec)) return close();
    refuse(400, "bad_request", "malformed request: " + ec.message());
}

void HttpConnection::onBody(beast::error_code ec) {
    if (ec) return onReadError(ec);
    m_stream.expires_never();
    auto& message = m_parser->get();
    HttpRequest request;
    if (!request.setTarget(message.target())) return refuse(400, "bad_request", "malformed request target");
    // HEAD is answered as GET is, and the body left out on the way back.
    request.method = m_method == "HEAD" ? "GET" : m_method;
    request.remoteAddress = m_address;
    request.headers.reserve(8);
    for (const auto& field : message) request.headers.emplace_back(field.name_string(), field.value());
    request.body = std::move(message.body());
    const bool keepAlive = message.keep_alive();
    m_parser.reset();
    if (!m_shared.pooled || !m_shared.pooled(request)) return send(run(request), keepAlive);
    net::post(*m_shared.workers, [self = shared_from_this(), request = std::move(request), keepAlive]() mutable {
        HttpResponse response = self->run(request);
        // No operation of the connection is under way while its request runs, so the answer may start out from
        // here; the I/O thread then finishes it (or sends it whole when it cannot start here).
        auto executor = self->m_stream.get_executor();
        if (auto started = self->startSending(response, keepAlive))
            return net::post(executor, [self, started, keepAlive] { self->finishSending(started, keepAlive); });
        net::post(executor, [self, response = std::move(response), keepAlive]() mutable {
            self->send(std::move(response), keepAlive);
        });
    });
}

HttpResponse HttpConnection::run(HttpRequest& request) {
    try {
        return m_shared.dispatch(request);
    } catch (const std::exception&) {
        HttpResponse response = Reply::error(500, "internal", "the server failed on this request");
        if (m_shared.decorate) m_shared.decorate(request.header("Origin"), response);
        return response;
    }
}

template <typename Message>
void HttpConnection::writeSome(std::shared_ptr<Message> message, std::shared_ptr<void> serializer, bool keepAlive) {
    using Serializer = http::serializer<false, typename Message::body_type>;
    auto* sr = static_cast<Serializer*>(serializer.get());
    // Each piece must go out within the idle limit, so a large file may take as long as the client keeps reading.
    m_stream.expires_after(m_shared.limits.idleTime);
    http::async_write_some(m_stream, *sr,
                           [self = shared_from_this(), message, serializer, keepAlive](beast::error_code ec,
                                                                                       std::size_t) {
                               if (ec) return self->close();
                               auto* done = static_cast<Serializer*>(serializer.get());
                               if (!done->is_done()) return self->writeSome(message, serializer, keepAlive);
                               self->written(keepAlive);
                           });
}

std::shared_ptr<HttpConnection::Outgoing> HttpConnection::startSending(const HttpResponse& response, bool keepAlive) {
    if (response.file || m_method == "HEAD") return nullptr;
    const int status = response.status;
    const bool bodyless = status == 204 || status == 304 || (status >= 100 && status < 200);
    auto out = std::make_shared<Outgoing>();
    std::string& text = out->bytes;
    text.reserve(160 + response.body.size());
    text += "HTTP/1.1 " + std::to_string(status) + " ";
    text += http::obsolete_reason(http::int_to_status(static_cast<unsigned>(status)));
    text += "\r\n";
    if (!response.contentType.empty()) text += "Content-Type: " + response.contentType + "\r\n";
    for (const auto& [name, value] : response.headers) text += name + ": " + value + "\r\n";
    if (!keepAlive) text += "Connection: close\r\n";
    if (!bodyless) text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    text += "\r\n";
    if (!bodyless) text += response.body;
    m_status = status;
    m_bytes = bodyless ? 0 : response.body.size();
    logAnswer();
    // Most answers fit the socket's buffer and leave with this one call.
    const ssize_t n = ::send(m_stream.socket().native_handle(), text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) out->sent = static_cast<std::size_t>(n);
    else out->failed = errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
    return out;
}

void HttpConnection::finishSending(const std::shared_ptr<Outgoing>& out, bool keepAlive) {
    if (out->failed) return close();
    if (out->sent == out->bytes.size()) return written(keepAlive);
    m_stream.expires_after(m_shared.limits.idleTime);
    net::async_write(m_stream, net::buffer(out->bytes.data() + out->sent, out->bytes.size() - out->sent),
                     [self = shared_from_this(), out, keepAlive](beast::error_code ec, std::size_t) {
                         if (ec) return self->close();
                         self->written(keepAlive);
                     });
}

void HttpConnection::send(HttpResponse response, bool keepAlive) {
    if (auto started = startSending(response, keepAlive)) return finishSending(started, keepAlive);
    m_status = response.status;
    auto fill = [&](auto& message) {
        message.version(11);
        message.result(static_cast<unsigned>(response.status));
        if (!response.contentType.empty()) message.set(http::field::content_type, response.contentType);
        for (auto& [name, value] : response.headers) message.insert(name, value);
        message.keep_alive(keepAlive);
    };
    if (m_method == "HEAD") {
        // The answer a GET would get, without its body.
        std::uint64_t length = response.body.size();
        std::error_code fileError;
        if (response.file) length = std::filesystem::file_size(*response.file, fileError);
        auto message = std::make_shared<http::response<http::empty_body>>();
        fill(*message);
        message->content_length(fileError ? 0 : length);
        m_bytes = 0;
        auto serializer = std::make_shared<http::serializer<false, http::empty_body>>(*message);
        logAnswer();
        return writeSome(message, serializer, keepAlive);
    }
    auto message = std::make_shared<http::response<http::file_body>>();
    beast::error_code ec;
    http::file_body::value_type file;
    file.open(response.file->c_str(), beast::file_mode::scan, ec);
    if (ec) return send(Reply::error(404, "not_found", "no such file"), keepAlive);
    m_bytes = static_cast<std::size_t>(file.size());
    message->body() = std::move(file);
    fill(*message);
    message->prepare_payload();
    auto serializer = std::make_shared<http::serializer<false, http::file_body>>(*message);
    logAnswer();
    writeSome(message, serializer, keepAlive);
}

void HttpConnection::logAnswer() {
    if (!m_shared.log) return;
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_started);
    m_shared.log->record(m_address, m_method, m_path, m_status, m_bytes, ms.count());
}

void HttpConnection::written(bool keepAlive) {
    if (keepAlive) return awaitRequest();
    beast::error_code ignored;
    m_stream.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
    drain(kDrainBytes);
}

std::string HttpConnection::requestOrigin() const {
    // The fields parsed so far are kept even when the parse stopped at a fault.
    if (m_parser && m_parser->get().count(http::field::origin)) return std::string(m_parser->get()[http::field::origin]);
    if (m_parser && m_parser->is_header_done()) return {};
    // The header went over its limit unparsed: its Origin line is looked for in the bytes that did arrive.
    const auto data = m_buffer.cdata();
    const std::string_view bytes(static_cast<const char*>(data.data()), data.size());
    const std::string_view head = bytes.substr(0, bytes.find("\r\n\r\n"));
    for (std::size_t at = head.find("\r\n"); at != std::string_view::npos; at = head.find("\r\n", at + 2)) {
        const std::string_view line = head.substr(at + 2, head.find("\r\n", at + 2) - at - 2);
        if (line.size() > 7 && beast::iequals(line.substr(0, 7), "origin:")) {
            std::string_view value = line.substr(7);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
            return std::string(value);
        }
    }
    return {};
}

void HttpConnection::refuse(int status, const char* code, const std::string& message) {
    HttpResponse response = Reply::error(status, code, message);
    if (m_shared.decorate) m_shared.decorate(requestOrigin(), response);
    m_parser.reset();
    send(std::move(response), false);
}

void HttpConnection::drain(std::size_t left) {
    if (left == 0) return close();
    m_buffer.clear();
    m_stream.expires_after(kDrainTime);
    m_stream.async_read_some(m_buffer.prepare(std::min<std::size_t>(left, 8192)),
                             [self = shared_from_this(), left](beast::error_code ec, std::size_t n) {
                                 if (ec) return self->close();
                                 self->drain(left - std::min(left, n));
                             });
}

void HttpConnection::close() {
    beast::error_code ignored;
    m_stream.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    m_stream.close();
}

} // namespace lexsrv
