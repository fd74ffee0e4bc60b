#include "platform/http_curl.h"

#include <curl/curl.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>

namespace platform {

struct CurlHttp::Request {
  int id = 0;
  CURL* easy = nullptr;
  Done done;
  HttpResult result;
  size_t maxBody = 0;
  bool tooLarge = false;
  char errbuf[CURL_ERROR_SIZE] = {};
};

namespace {

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      std::fprintf(stderr, "vaultmere: libcurl would not start; downloads will fail\n");
  });
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<CurlHttp::Request*>(user);
  size_t n = size * count;
  if (r->result.body.size() + n > r->maxBody) {
    r->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  r->result.body.insert(r->result.body.end(), reinterpret_cast<uint8_t*>(data),
                        reinterpret_cast<uint8_t*>(data) + n);
  return n;
}

bool webAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

CurlHttp::CurlHttp(size_t maxBody) : maxBody_(maxBody) {
  globalInit();
  multi_ = curl_multi_init();
  if (!multi_)
    std::fprintf(stderr, "vaultmere: libcurl gave no transfer set; downloads will fail\n");
}

CurlHttp::~CurlHttp() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& [id, r] : requests_) {
    if (multi) curl_multi_remove_handle(multi, r->easy);
    curl_easy_cleanup(r->easy);
  }
  requests_.clear();
  ended_.clear();
  if (multi) curl_multi_cleanup(multi);
}

int CurlHttp::get(const std::string& url, Done done) {
  int id = next_++;
  if (next_ <= 0) next_ = 1;  // ids stay positive however long the game runs
  auto r = std::make_unique<Request>();
  r->id = id;
  r->done = std::move(done);
  r->maxBody = maxBody_;
  auto failSoon = [&](const std::string& why) {
    r->result.error = why;
    ended_[id] = std::move(r);
    return id;
  };
  if (!webAddress(url)) return failSoon("not a web address: " + url);
  auto* multi = static_cast<CURLM*>(multi_);
  if (!multi) return failSoon("libcurl is not available");
  CURL* e = curl_easy_init();
  if (!e) return failSoon("libcurl gave no transfer");
  r->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // no signals in a game's process
  curl_easy_setopt(e, CURLOPT_USERAGENT, "vaultmere");
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody_));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errbuf);
  curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
  if (curl_multi_add_handle(multi, e) != CURLM_OK) {
    curl_easy_cleanup(e);
    r->easy = nullptr;
    return failSoon("libcurl would not take the transfer");
  }
  requests_[id] = std::move(r);
  return id;
}

std::unique_ptr<CurlHttp::Request> CurlHttp::finishNow(int id) {
  auto it = requests_.find(id);
  if (it == requests_.end()) return nullptr;
  auto r = std::move(it->second);
  requests_.erase(it);
  if (multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), r->easy);
  curl_easy_cleanup(r->easy);
  r->easy = nullptr;
  return r;
}

void CurlHttp::cancel(int request) {
  finishNow(request);
  ended_.erase(request);
}

void CurlHttp::poll() {
  if (auto* multi = static_cast<CURLM*>(multi_); multi && !requests_.empty()) {
    int still = 0;
    if (waitMs_ > 0) curl_multi_poll(multi, nullptr, 0, waitMs_, nullptr);
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      char* priv = nullptr;
      curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &priv);
      int id = static_cast<int>(reinterpret_cast<intptr_t>(priv));
      CURLcode code = m->data.result;
      auto it = requests_.find(id);
      if (it == requests_.end()) continue;
      Request& r = *it->second;
      long status = 0;
      curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
      if (code == CURLE_OK) {
        r.result.status = status;
      } else {
        r.result.status = 0;
        std::string why = curl_easy_strerror(code);
        if (r.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
          why = "the answer is larger than " + std::to_string(maxBody_) + " bytes";
        else if (r.errbuf[0])
          why += std::string(": ") + r.errbuf;
        r.result.error = why;
        r.result.body.clear();  // never hand on part of a body
      }
      // Removing the handle invalidates `m`; nothing of it is used after.
      auto done = finishNow(id);
      ended_[id] = std::move(done);
    }
  }
  // Only what had ended before the callbacks start: a callback that asks again
  // at once is answered on a later poll(), never in a loop here.
  std::vector<int> due;
  for (auto& [id, r] : ended_) due.push_back(id);
  for (int id : due) {
    auto it = ended_.find(id);
    if (it == ended_.end()) continue;  // cancelled by an earlier callback
    auto r = std::move(it->second);
    ended_.erase(it);
    if (r->done) r->done(r->result);
  }
}

}  // namespace platform
