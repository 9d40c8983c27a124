#pragma once
// One HTTP(S) request: built on the main thread, performed by libcurl on a worker thread, its callback run
// back on the main thread by WebRequests::PumpCompletions (once per frame through NetSystem).
//
// TLS is always verified (peer and host name). Only http and https are allowed, also after redirects.
// Logged: method, host and path, never the query, the headers or the bodies (they carry tickets and
// codes).
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct WebResponse {
  long status = 0;          // HTTP status; 0 when no reply arrived
  std::string body;         // raw bytes
  std::string error;        // empty on success; the transport error or "HTTP <status>" otherwise
  std::map<std::string, std::string> headers;  // reply headers, names in lower case (last one wins)

  bool ok() const { return error.empty(); }
  std::string Header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
  }
};

class WebRequest {
 public:
  using Callback = std::function<void(const WebResponse&)>;

  static WebRequest Get(std::string url);
  // application/x-www-form-urlencoded; names and values are escaped here.
  static WebRequest PostForm(std::string url, const std::vector<std::pair<std::string, std::string>>& fields);
  static WebRequest PostJson(std::string url, std::string jsonText);
  static WebRequest PutJson(std::string url, std::string jsonText);
  // A GET that follows redirects and accepts a larger body (pictures and other files).
  static WebRequest Download(std::string url);

  WebRequest& Header(std::string name, std::string value);
  // The whole transfer's limit; a value that is not positive keeps the current one.
  WebRequest& TimeoutSeconds(double seconds);
  WebRequest& FollowRedirects(bool follow);
  WebRequest& MaxBodyBytes(size_t bytes);

  // Queues the request; `done` runs on the main thread with the result (also on failure), unless
  // WebRequests::Shutdown drops it first.
  void Send(Callback done) const;
  // Performs the request on the calling thread (tools, and code that already runs on a worker).
  WebResponse SendBlocking() const;

  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }
  const std::string& body() const { return body_; }
  const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
  double timeoutSeconds() const { return timeoutSeconds_; }
  bool followRedirects() const { return followRedirects_; }
  size_t maxBodyBytes() const { return maxBodyBytes_; }

  // Used when the setting "web.timeoutSeconds" is absent or not positive.
  static constexpr double kDefaultTimeoutSeconds = 15;
  static constexpr size_t kDefaultMaxBody = 4u << 20;
  static constexpr size_t kDefaultMaxDownload = 32u << 20;

 private:
  WebRequest(std::string method, std::string url);

  std::string method_;
  std::string url_;
  std::string body_;
  std::vector<std::pair<std::string, std::string>> headers_;
  double timeoutSeconds_ = kDefaultTimeoutSeconds;
  bool followRedirects_ = false;
  size_t maxBodyBytes_ = kDefaultMaxBody;
};

}  // namespace engine
