// The real HTTP service against a loopback server: answers, failures, the
// body limit, and that cancel() means no callback, ever.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/http_curl.h"
#include "remote_server.h"

using platform::CurlHttp;
using platform::HttpResult;
using remote_test::LoopbackServer;
using remote_test::Route;
using remote_test::waitReal;

namespace {

std::string bigBody(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char((i * 131 + 7) & 0xff);
  return s;
}

// One request's answer, polled for up to five seconds.
std::optional<HttpResult> fetch(CurlHttp& http, const std::string& url) {
  std::optional<HttpResult> got;
  int calls = 0;
  http.get(url, [&](const HttpResult& r) {
    got = r;
    ++calls;
  });
  waitReal([&] { return got.has_value(); }, 5000, [&] { http.poll(); });
  for (int i = 0; i < 5; ++i) http.poll();  // a second call would show here
  EXPECT_LE(calls, 1) << url;
  return got;
}

}  // namespace

TEST(CurlHttp, AnswersAndFailuresArriveOnceThroughPoll) {
  LoopbackServer server;
  ASSERT_NE(server.port(), 0);
  const std::string body = bigBody(300000);  // several reads' worth
  server.route("/whole", {200, body});
  server.route("/cut", {200, body, Route::Truncated});
  server.route("/gone", {404, "no such room"});
  server.route("/moved", {302, "", Route::Full, 1, "Location: /whole\r\n"});
  server.route("/elsewhere", {302, "", Route::Full, 1, "Location: file:///etc/hostname\r\n"});
  const std::string refused =
      "http://127.0.0.1:" + std::to_string(LoopbackServer::refusedPort()) + "/x";

  struct Case {
    std::string url;
    long status;     // 0: a transport failure
    bool wholeBody;  // the body is `body`
    bool emptyBody;
  } cases[] = {
      {server.url("/whole"), 200, true, false},
      {server.url("/moved"), 200, true, false},  // a redirect to the same kind of address
      {server.url("/gone"), 404, false, false},
      {server.url("/cut"), 0, false, true},  // never half a body
      {refused, 0, false, true},
      {server.url("/elsewhere"), 0, false, true},  // not followed off the web
      {"file:///etc/hostname", 0, false, true},
      {"ftp://127.0.0.1/x", 0, false, true},
  };
  CurlHttp http;
  for (auto& c : cases) {
    auto r = fetch(http, c.url);
    ASSERT_TRUE(r) << c.url << " never answered";
    EXPECT_EQ(r->status, c.status) << c.url << ": " << r->error;
    EXPECT_EQ(r->error.empty(), c.status != 0) << c.url;
    if (c.wholeBody) {
      EXPECT_TRUE(r->body == remote_test::asBytes(body)) << c.url;
    }
    if (c.emptyBody) {
      EXPECT_TRUE(r->body.empty()) << c.url;
    }
  }
  EXPECT_EQ(http.running(), 0u);
}

TEST(CurlHttp, ABodyOverTheLimitIsRefused) {
  LoopbackServer server;
  server.route("/big", {200, bigBody(5000)});
  // Chunks of the body arrive before the limit is seen; none of them is kept.
  CurlHttp http(1000);
  auto r = fetch(http, server.url("/big"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 0);
  EXPECT_NE(r->error.find("larger"), std::string::npos) << r->error;
  EXPECT_TRUE(r->body.empty());
}

TEST(CurlHttp, ACancelledRequestNeverCallsBack) {
  LoopbackServer server;
  server.route("/slow", {200, bigBody(20000), Route::Held});
  CurlHttp http;
  int calls = 0;
  int id = http.get(server.url("/slow"), [&](const HttpResult&) { ++calls; });
  // Half the body is in; the rest waits for the server's release.
  ASSERT_TRUE(waitReal([&] { return server.requests("/slow") == 1; }, 5000, [&] { http.poll(); }));
  for (int i = 0; i < 20; ++i) http.poll();
  http.cancel(id);
  EXPECT_EQ(http.running(), 0u);
  server.release();
  waitReal([] { return false; }, 200, [&] { http.poll(); });
  EXPECT_EQ(calls, 0);
  http.cancel(id);  // twice, or an unknown id: nothing
  http.cancel(12345);
}

TEST(CurlHttp, ACallbackMayCancelAnotherThatEndedInTheSamePoll) {
  // Addresses refused at once end together on the next poll.
  CurlHttp http;
  std::vector<std::string> ran;
  int second = 0;
  http.get("nope://a", [&](const HttpResult&) {
    ran.push_back("first");
    http.cancel(second);
    // Asked again from a callback: answered on a later poll, not in a loop.
    http.get("nope://c", [&](const HttpResult&) { ran.push_back("third"); });
  });
  second = http.get("nope://b", [&](const HttpResult&) { ran.push_back("second"); });
  http.poll();
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  http.poll();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
}

TEST(CurlHttp, PollNeverWaitsForTheNetwork) {
  LoopbackServer server;
  server.route("/slow", {200, bigBody(20000), Route::Held});
  CurlHttp http;
  http.get(server.url("/slow"), [](const HttpResult&) {});
  ASSERT_TRUE(waitReal([&] { return server.requests("/slow") == 1; }, 5000, [&] { http.poll(); }));
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 100; ++i) http.poll();
  auto spent = std::chrono::steady_clock::now() - start;
  EXPECT_LT(spent, std::chrono::milliseconds(500));
  server.release();
}
