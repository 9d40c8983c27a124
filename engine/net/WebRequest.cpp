/*
 * Builds a request as a plain value and hands it to WebRequests for the transfer. The factories
 * set method, body, content type and limits, the chained setters adjust them, and Send or
 * SendBlocking comes last. Sending does not change the object, so it can be sent again.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/Url.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Settings.h"

namespace engine {

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {
  // Read for each new request, so a changed setting affects only requests built afterwards.
  float configured = Settings::GetFloat("web.timeoutSeconds", 0);
  if (configured > 0) timeoutSeconds_ = configured;
}

WebRequest WebRequest::Get(std::string url) { return WebRequest("GET", std::move(url)); }

WebRequest WebRequest::PostForm(std::string url, const std::vector<std::pair<std::string, std::string>>& fields) {
  WebRequest r("POST", std::move(url));
  for (const auto& [name, value] : fields) {
    // Even an empty field adds "=", so a non-empty body means that a field came before. A space is
    // written as "%20", not '+'.
    if (!r.body_.empty()) r.body_ += '&';
    r.body_ += Url::Escape(name) + "=" + Url::Escape(value);
  }
  r.headers_.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  return r;
}

WebRequest WebRequest::PostJson(std::string url, std::string jsonText) {
  WebRequest r("POST", std::move(url));
  r.body_ = std::move(jsonText);
  r.headers_.emplace_back("Content-Type", "application/json");
  return r;
}

WebRequest WebRequest::PutJson(std::string url, std::string jsonText) {
  WebRequest r("PUT", std::move(url));
  r.body_ = std::move(jsonText);
  r.headers_.emplace_back("Content-Type", "application/json");
  return r;
}

WebRequest WebRequest::Download(std::string url) {
  WebRequest r("GET", std::move(url));
  r.followRedirects_ = true;
  r.maxBodyBytes_ = kDefaultMaxDownload;
  return r;
}

WebRequest& WebRequest::Header(std::string name, std::string value) {
  // A line break would let a value smuggle in another header.
  auto clean = [](std::string& s) {
    std::erase_if(s, [](char c) { return c == '\r' || c == '\n'; });
  };
  clean(name);
  clean(value);
  // Appends without replacing: setting a name twice, or adding another Content-Type to a JSON
  // request, leaves both entries in the list.
  headers_.emplace_back(std::move(name), std::move(value));
  return *this;
}

WebRequest& WebRequest::TimeoutSeconds(double seconds) {
  if (seconds > 0) timeoutSeconds_ = seconds;
  return *this;
}

WebRequest& WebRequest::FollowRedirects(bool follow) {
  followRedirects_ = follow;
  return *this;
}

WebRequest& WebRequest::MaxBodyBytes(size_t bytes) {
  maxBodyBytes_ = bytes;
  return *this;
}

// The queue gets its own copy, so this object may be changed or destroyed as soon as Send returns.
void WebRequest::Send(Callback done) const { WebRequests::Enqueue(*this, std::move(done)); }

WebResponse WebRequest::SendBlocking() const { return WebRequests::Perform(*this, WebRequests::CaBundle()); }

}  // namespace engine
