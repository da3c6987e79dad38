#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/server/RawConnection.h"
#include "tests/server/ServiceTest.h"

namespace servertest {
namespace {

constexpr size_t kBodyLimit = 4096;

// How a request's body is framed decides where the next request on its
// connection begins, so these tests speak HTTP by hand on one connection,
// one request at a time (httplib does not serve requests sent back to back).
class RequestFraming : public ServiceTest {
protected:
    ServiceStand::Tuning Tuning() const override {
        return [](social::ServiceConfig& config) {
            config.maxBodyBytes = kBodyLimit;
        };
    }
};

// A request line, the host and `headers` (each ending in a line break).
std::string Head(const std::string& requestLine, const std::string& headers) {
    return requestLine + "\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

std::string PostHead(const std::string& headers) {
    return Head("POST /user/new HTTP/1.1", headers);
}

std::string Chunk(const std::string& data) {
    std::ostringstream chunk;
    chunk << std::hex << data.size() << "\r\n" << data << "\r\n";
    return chunk.str();
}

struct Refusal {
    std::string name;
    std::string request;  // sent whole; what more it declares never comes
    int status;
};

// Each is answered as soon as its headers are in, with its body left unread,
// and then the connection is closed: a request sent after the answer is
// never read. Answering only after waiting for the body, or keeping the
// connection, would each show.
TEST_P(RequestFraming, ARequestRefusedByItsFramingIsAnsweredAtOnceAndEndsItsConnection) {
    const Refusal refusals[] = {
        {"a gzip body", PostHead("Content-Encoding: gzip\r\nContent-Length: 100\r\n"), 415},
        {"a deflate body", PostHead("Content-Encoding: deflate\r\nContent-Length: 100\r\n"), 415},
        {"a second coding",
         PostHead("Content-Encoding: identity\r\nContent-Encoding: br\r\nContent-Length: 100\r\n"), 415},
        {"a form", PostHead("Content-Type: multipart/form-data; boundary=x\r\nContent-Length: 100\r\n"), 415},
        {"a length past the limit", PostHead("Content-Length: 100000000\r\n"), 413},
        {"a length past the limit, waiting to continue",
         PostHead("Expect: 100-continue\r\nContent-Length: 100000000\r\n"), 413},
        {"chunks past the limit",
         PostHead("Transfer-Encoding: chunked\r\n") + "2000\r\n" + std::string(2 * kBodyLimit, 'a'), 413},
        {"a POST of no length", PostHead("Content-Type: application/json\r\n"), 411},
        {"a negative length", PostHead("Content-Length: -1\r\n"), 400},
        {"a length that is not a number", PostHead("Content-Length: 12abc\r\n"), 400},
        {"two lengths", PostHead("Content-Length: 10\r\nContent-Length: 12\r\n"), 400},
        {"a length and chunks", PostHead("Content-Length: 10\r\nTransfer-Encoding: chunked\r\n"), 400},
        {"a transfer coding other than chunked", PostHead("Transfer-Encoding: gzip, chunked\r\n"), 501},
        {"a GET with a body", Head("GET /user/status HTTP/1.1", "Content-Length: 5\r\n") + "hello", 400},
        {"a request line that is not HTTP", "hello /user/status HTTP/1.1\r\n\r\n", 400},
    };
    const std::string followUp = Head("GET /user/status HTTP/1.1", "");
    for (const Refusal& refusal : refusals) {
        RawConnection connection(Service().Port());
        ASSERT_TRUE(connection.Connected());
        EXPECT_TRUE(connection.Send(refusal.request)) << refusal.name;
        const HttpAnswer answer = connection.ReceiveAnswer();
        EXPECT_EQ(answer.status, refusal.status) << refusal.name;
        EXPECT_FALSE(answer.json["message"].AsString().empty()) << refusal.name;
        connection.Send(followUp);
        EXPECT_TRUE(connection.ClosedByPeer()) << refusal.name;
    }
}

TEST_P(RequestFraming, BodiesInChunksOrWithNoCodingOrAfterContinueAreReadAndTheConnectionStays) {
    RawConnection connection(Service().Port());
    ASSERT_TRUE(connection.Connected());
    EXPECT_TRUE(connection.Send(PostHead("Transfer-Encoding: chunked\r\n") + Chunk("{\"nick\"") +
                                Chunk(": \"Anna\"}") + Chunk("")));
    EXPECT_EQ(connection.ReceiveAnswer().json["nick"].AsString(), "Anna");

    EXPECT_TRUE(connection.Send(PostHead("Content-Encoding: identity\r\nContent-Length: 15\r\n") +
                                "{\"nick\":\"Bert\"}"));
    EXPECT_EQ(connection.ReceiveAnswer().json["nick"].AsString(), "Bert");

    EXPECT_TRUE(connection.Send(PostHead("Expect: 100-continue\r\nContent-Length: 15\r\n")));
    EXPECT_EQ(connection.ReceiveAnswer().status, 100);
    EXPECT_TRUE(connection.Send("{\"nick\":\"Cleo\"}"));
    EXPECT_EQ(connection.ReceiveAnswer().json["nick"].AsString(), "Cleo");

    EXPECT_TRUE(connection.Send(Head("GET /user/status HTTP/1.1", "Content-Length: 0\r\n")));
    EXPECT_EQ(connection.ReceiveAnswer().status, 200);
}

// Framing does not depend on the store.
INSTANTIATE_TEST_SUITE_P(Stores, RequestFraming, testing::Values(StoreKind::Sqlite), StoreName);

}  // namespace
}  // namespace servertest
