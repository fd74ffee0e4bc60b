// A tiny HTTP server on 127.0.0.1 for the download tests: an ephemeral port,
// answers from a table, a bounded number of connections, and it stops by
// itself after a while even if a test forgets it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace remote_test {

// One answer in the server's table. The constructor takes plain values, so tests can write a route
// as a braced list such as {404, "not here"}.
struct Route {
  enum Mode {
    Full,       // the whole body
    Truncated,  // announces the whole body, sends half of it, closes
    Held,       // sends half, then waits for release() before the rest
    Silent,     // reads the request and never answers
  };
  Route(int status = 200, std::string body = "", Mode mode = Full, int heldRequests = 1,
        std::string headers = "")
      : status(status),
        body(std::move(body)),
        mode(mode),
        heldRequests(heldRequests),
        headers(std::move(headers)) {}
  int status;
  std::string body;
  Mode mode;
  int heldRequests;     // Held: this many first requests wait; later ones are Full
  std::string headers;  // more header lines, each ending "\r\n"
};

// One thread accepts connections and each accepted connection gets its own thread. m_ guards
// stop_, released_, routes_ and hits_. listen_ and port_ are set before the accepting thread
// starts and are read without the lock.
class LoopbackServer {
 public:
  // Reaching this limit ends the accept loop and sets stop_, which also ends the Held and Silent
  // answers still waiting.
  static constexpr int kMaxConnections = 64;
  static constexpr auto kLifetime = std::chrono::seconds(60);

  // A failed bind or listen leaves port_ at 0 and starts no thread, so a test checks port() before
  // it relies on the server.
  LoopbackServer() {
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below reads back which one it was.
    a.sin_port = 0;
    if (bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0)
      return;
    socklen_t len = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }

  // The order matters: stop_ is set under the lock and the waiters are woken, then the thread is
  // joined, and the socket is closed last because serve() polls it until it ends.
  ~LoopbackServer() {
    {
      std::lock_guard<std::mutex> l(m_);
      stop_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (listen_ >= 0) close(listen_);
  }

  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Replaces the answer for later requests. A request being answered keeps its own copy, and the
  // path's request count runs on.
  void route(const std::string& path, Route r) {
    std::lock_guard<std::mutex> l(m_);
    routes_[path] = std::move(r);
  }
  // Counts requests whose head has been read, including those for unknown paths. The count rises
  // before the answer goes out, so a test can wait for 1 while the body is still held.
  int requests(const std::string& path) {
    std::lock_guard<std::mutex> l(m_);
    return hits_[path];
  }
  // Held answers go on.
  void release() {
    {
      std::lock_guard<std::mutex> l(m_);
      // Stays set for the server's lifetime, so a Held answer that begins later passes straight
      // through its wait.
      released_ = true;
    }
    cv_.notify_all();
  }

  // A loopback port on which nobody listens: connecting is refused.
  static int refusedPort() {
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    // The port was bound but never listened on, and closing it frees the number again.
    close(s);
    return ntohs(a.sin_port);
  }

 private:
  void serve() {
    auto end = std::chrono::steady_clock::now() + kLifetime;
    std::vector<std::thread> conns;
    while (int(conns.size()) < kMaxConnections && std::chrono::steady_clock::now() < end) {
      {
        std::lock_guard<std::mutex> l(m_);
        if (stop_) break;
      }
      pollfd p{listen_, POLLIN, 0};
      // The short poll is what lets the loop look at stop_ and the lifetime about every 20 ms when
      // nobody connects.
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      conns.emplace_back([this, c, end] {
        answer(c, end);
        close(c);
      });
    }
    {
      std::lock_guard<std::mutex> l(m_);
      // The loop may have ended by lifetime or connection limit, with nobody having called the
      // destructor. Without this, the joins below would wait for Held and Silent answers until
      // their deadline.
      stop_ = true;
    }
    cv_.notify_all();
    for (auto& t : conns) t.join();
  }

  static bool sendAll(int c, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
      // send may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a client that
      // has hung up into an error return instead of a SIGPIPE that would end the test process.
      ssize_t n = send(c, s.data() + done, s.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += size_t(n);
    }
    return true;
  }

  // Returns early at several points without closing c; the lambda in serve() closes it on every
  // path.
  void answer(int c, std::chrono::steady_clock::time_point end) {
    std::string req;
    char buf[2048];
    while (req.find("\r\n\r\n") == std::string::npos && req.size() < 16384) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) return;
      ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      req.append(buf, size_t(n));
    }
    std::istringstream first(req.substr(0, req.find("\r\n")));
    std::string method, path;
    first >> method >> path;
    Route r;
    bool known;
    int nth;
    {
      std::lock_guard<std::mutex> l(m_);
      // Counted per path from 1. With heldRequests 1, the first request stalls and the second, 2 >
      // 1, is switched to Full below.
      nth = ++hits_[path];
      auto it = routes_.find(path);
      known = it != routes_.end();
      if (known) r = it->second;
    }
    if (!known) {
      r.status = 404;
      r.body = "not here";
    }
    // Content-Length gives the whole body in every mode. A truncated 10-byte body announces 10 and
    // sends 5, which is how the client can tell that it was cut.
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " " +
                       (r.status == 200 ? "OK" : "Answer") +
                       "\r\nContent-Length: " + std::to_string(r.body.size()) +
                       "\r\nConnection: close\r\n" + r.headers + "\r\n";
    if (r.mode == Route::Held && nth > r.heldRequests) r.mode = Route::Full;
    size_t half = r.body.size() / 2;
    switch (r.mode) {
      case Route::Full:
        sendAll(c, head + r.body);
        break;
      case Route::Truncated:
        sendAll(c, head + r.body.substr(0, half));
        break;
      case Route::Held: {
        if (!sendAll(c, head + r.body.substr(0, half))) return;
        std::unique_lock<std::mutex> l(m_);
        // The wait gives up m_ while it sleeps, so release(), route() and other connections can go
        // on.
        cv_.wait_until(l, end, [this] { return released_ || stop_; });
        if (stop_) return;
        // Unlocked before sending, so a slow client does not block the other users of m_.
        l.unlock();
        sendAll(c, r.body.substr(half));
        break;
      }
      case Route::Silent: {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait_until(l, end, [this] { return stop_; });
        return;
      }
    }
    shutdown(c, SHUT_WR);
  }

  int listen_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  bool stop_ = false, released_ = false;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
};

// A file that cannot be opened gives an empty string, which callers test for.
inline std::string readBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline std::vector<uint8_t> asBytes(const std::string& s) { return {s.begin(), s.end()}; }

// Runs until `done` holds, for at most `ms` of real time: downloads take real
// time while the game's clock only moves when told.
inline bool waitReal(const std::function<bool()>& done, int ms = 5000,
                     const std::function<void()>& step = {}) {
  // The condition is tested before the clock, so one that already holds succeeds even with ms 0. A
  // condition that is always false turns the call into a pause that keeps stepping. A long step
  // can overrun the deadline, which is looked at between steps.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (step) step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace remote_test
