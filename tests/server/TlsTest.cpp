/*
 * Checks the service's HTTPS set-up from outside, with real certificate files and real
 * connections. Each test sets the certificate and key paths through the callback given to
 * ServiceStand. One test expects a working HTTPS endpoint, the other an exception from the stand's
 * constructor.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "tests/server/ServiceStand.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace servertest {
namespace {

TEST(Tls, WithACertificateAndKeyTheServiceSpeaksHttpsOnly) {
    testsupport::TempFolder folder;
    const std::string cert = (folder.path() / "cert.pem").string();
    const std::string key = (folder.path() / "key.pem").string();
    // The certificate is self-signed, and -nodes leaves the key without a passphrase, so nothing
    // prompts for one.
    const testsupport::ProgramOutcome made =
        testsupport::RunProgram("openssl",
                                {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost",
                                 "-days", "1", "-keyout", key, "-out", cert},
                                folder.path());
    // A shell that cannot find openssl exits with 127, so a machine without it skips the test and
    // does not fail it.
    if (made.exitCode != 0) {
        GTEST_SKIP() << "openssl could not make a test certificate: " << made.err;
    }
    ServiceStand service(StoreKind::Sqlite, [&](social::ServiceConfig& config) {
        config.tlsCert = cert;
        config.tlsKey = key;
    });

    httplib::SSLClient https("127.0.0.1", service.Port());
    // No authority vouches for a self-signed certificate, so verification would reject the
    // connection.
    https.enable_server_certificate_verification(false);
    const httplib::Result secure = https.Post("/user/new", "{\"nick\": \"Anna\"}", "application/json");
    ASSERT_TRUE(secure);
    EXPECT_EQ(secure->status, 200);
    EXPECT_NE(secure->body.find("\"uuid\""), std::string::npos);

    httplib::Client plain("127.0.0.1", service.Port());
    // A server waiting for a TLS handshake may send nothing back, so the wait is bounded at five
    // seconds.
    plain.set_read_timeout(5, 0);
    const httplib::Result refused = plain.Get("/user/status");
    // Both a dropped connection and an error status count as a refusal; only a 200 over plain HTTP
    // fails.
    EXPECT_TRUE(!refused || refused->status != 200);
}

TEST(Tls, ACertificateThatCannotBeLoadedStopsTheStartWithAReason) {
    try {
        ServiceStand service(StoreKind::Sqlite, [](social::ServiceConfig& config) {
            config.tlsCert = "/nonexistent/cert.pem";
            config.tlsKey = "/nonexistent/key.pem";
        });
        FAIL() << "the service started without its certificate";
    } catch (const std::runtime_error& error) {
        // The reason has to name the certificate file, so an unrelated start-up error does not
        // pass.
        EXPECT_NE(std::string(error.what()).find("/nonexistent/cert.pem"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace servertest
