/*
 * Runs HTTP requests on up to four worker threads and brings their results back to the main
 * thread. Enqueue puts a job in the shared queue, a worker performs it with libcurl, and the
 * result waits as a completion until PumpCompletions calls it. A transport set with SetTransport
 * answers queued requests on the caller's thread, but still through the completion queue. One
 * function-local State holds the queues, threads and settings. Shutdown aborts, joins and resets
 * it, so a later Enqueue can start afresh.
 */
#include "engine/net/WebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {

constexpr const char* kTag = "[WebRequest] ";
// Enough for a few slow calls at once without one timeout holding up the rest.
constexpr size_t kWorkers = 4;

// The certificate path is fixed when the job is queued, so a later SetCaBundle does not affect
// requests already waiting.
struct Job {
  WebRequest request;
  std::function<void(const WebResponse&)> done;
  std::string caBundle;
};

struct State {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> queue;
  std::deque<std::function<void()>> completions;
  std::vector<std::thread> workers;
  // Jobs taken from the queue whose transfer has not ended; Enqueue and Pending both count them.
  size_t running = 0;
  bool stopping = false;
  // Atomic because OnProgress reads it in the middle of a transfer without taking the mutex.
  std::atomic<bool> abort{false};
  std::string caBundle;
  WebRequests::Transport transport;

  // Joins at program exit too: destroying a std::thread that is still joinable would terminate the
  // process.
  ~State() { Stop(); }

  // Sets the flags under the lock, then joins without it, since a worker needs the mutex to finish
  // its job. Completions are cleared after the join, and the flags go back to false last so that
  // new workers can run.
  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
      abort = true;
      queue.clear();
    }
    wake.notify_all();
    for (std::thread& t : workers)
      if (t.joinable()) t.join();
    std::lock_guard lock(mutex);
    workers.clear();
    completions.clear();
    running = 0;
    stopping = false;
    abort = false;
  }

  void WorkerLoop();
};

std::string Where(const WebRequest& r) { return r.method() + " " + Url::ForLog(r.url()); }
WebResponse PerformQuiet(const WebRequest& request, const std::string& caBundle);

// Built on first use, so calls from other static initialisers find it ready.
State& S() {
  static State state;
  return state;
}

// Workers and SendBlocking callers can arrive together, and libcurl's global setup must not run
// twice at once.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Takes one job at a time and holds the lock except during the transfer, so other workers and the
// main thread are not blocked by a slow reply.
void State::WorkerLoop() {
  for (;;) {
    std::unique_lock lock(mutex);
    wake.wait(lock, [this] { return stopping || !queue.empty(); });
    if (stopping) return;
    Job job = std::move(queue.front());
    queue.pop_front();
    ++running;
    lock.unlock();
    WebResponse response = PerformQuiet(job.request, job.caBundle);
    lock.lock();
    --running;
    // The result is dropped during a stop; the next pass sees the flag and ends the thread.
    if (stopping) continue;
    // A failure is logged when the completion runs, on the main thread like the rest of the game's log;
    // at debug level: the caller knows what the request was for and reports it in its own words.
    completions.push_back([where = Where(job.request), done = std::move(job.done), response = std::move(response)] {
      if (!response.ok()) Log::Debug(std::string(kTag) + where + " failed: " + response.error);
      if (done) done(response);
    });
  }
}

struct Transfer {
  std::string body;
  std::map<std::string, std::string> headers;
  size_t maxBody = 0;
  bool tooLarge = false;
};

// Returning fewer bytes than were offered makes libcurl fail with a write error; tooLarge lets
// PerformQuiet report the real cause. A body of exactly maxBody bytes still passes.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->body.size() + n > t->maxBody) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

// Called once per header line. "Content-Type: text/html" is stored as "content-type" with the
// value "text/html"; a line without a colon, such as the blank one at the end, is skipped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  std::string line(data, n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    t->headers.clear();  // a new reply (after a redirect or a 100 Continue)
    return n;
  }
  size_t colon = line.find(':');
  if (colon == std::string::npos) return n;
  std::string name = line.substr(0, colon);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  size_t v = colon + 1;
  while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) ++v;
  t->headers[name] = line.substr(v);
  return n;
}

// A nonzero answer ends the transfer with CURLE_ABORTED_BY_CALLBACK, which is how Stop cuts
// running requests short.
int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return S().abort ? 1 : 0; }

}  // namespace

size_t WebRequests::PumpCompletions() {
  State& s = S();
  size_t ran = 0;
  for (;;) {
    std::function<void()> fn;
    {
      // The lock covers only taking the entry. The completion runs without it, so it may send
      // requests or post more work; work it posts is run by this same call.
      std::lock_guard lock(s.mutex);
      if (s.completions.empty()) break;
      fn = std::move(s.completions.front());
      s.completions.pop_front();
    }
    Engine::SafeCall("web request completion", nullptr, fn);
    ++ran;
  }
  return ran;
}

void WebRequests::PostCompletion(std::function<void()> fn) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.stopping && fn) s.completions.push_back(std::move(fn));
}

void WebRequests::SetCaBundle(const std::string& path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.caBundle = path;
}

// The path set in code wins over the setting. The mutex is released before the settings are read.
std::string WebRequests::CaBundle() {
  State& s = S();
  {
    std::lock_guard lock(s.mutex);
    if (!s.caBundle.empty()) return s.caBundle;
  }
  return Settings::GetString("web.caBundle", "");
}

// Jobs pass from queue to running and from running to completions under this same mutex, so a
// request cannot slip between the counts. A completion that is being run is no longer counted.
size_t WebRequests::Pending() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.queue.size() + s.running + s.completions.size();
}

// Pumps before it looks at the clock, so a timeout of 0 still runs what is ready.
bool WebRequests::WaitIdle(double timeoutSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  for (;;) {
    PumpCompletions();
    if (Pending() == 0) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void WebRequests::Shutdown() { S().Stop(); }

void WebRequests::SetTransport(Transport answer) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.transport = std::move(answer);
}

void WebRequests::Enqueue(WebRequest request, std::function<void(const WebResponse&)> done) {
  Log::Debug(std::string(kTag) + Where(request));
  // Must come before the locks below: CaBundle takes the same mutex, which is not recursive.
  std::string ca = CaBundle();
  State& s = S();
  Transport transport;
  {
    std::lock_guard lock(s.mutex);
    // Copied so that it is called without the lock; PostCompletion needs the mutex right after.
    transport = s.transport;
  }
  if (transport) {
    WebResponse response = transport(request);
    PostCompletion([done = std::move(done), response = std::move(response)] {
      if (done) done(response);
    });
    return;
  }
  {
    std::lock_guard lock(s.mutex);
    s.queue.push_back(Job{std::move(request), std::move(done), std::move(ca)});
    // The new job is already in the queue here. One idle worker and one job give 1 < 1 + 0, so no
    // thread is added; if that worker is busy, 1 < 1 + 1 starts a second.
    if (s.workers.size() < kWorkers && s.workers.size() < s.queue.size() + s.running)
      s.workers.emplace_back([&s] { s.WorkerLoop(); });
  }
  s.wake.notify_one();
}

WebResponse WebRequests::Perform(const WebRequest& request, const std::string& caBundle) {
  Log::Debug(std::string(kTag) + Where(request));
  WebResponse out = PerformQuiet(request, caBundle);
  if (!out.ok()) Log::Debug(std::string(kTag) + Where(request) + " failed: " + out.error);
  return out;
}

namespace {

// Performs one transfer on the calling thread and reports every failure through out.error.
WebResponse PerformQuiet(const WebRequest& request, const std::string& caBundle) {
  GlobalInit();
  WebResponse out;
  CURL* curl = curl_easy_init();
  if (!curl) {
    out.error = "could not start a transfer";
    return out;
  }
  Transfer t;
  t.maxBody = request.maxBodyBytes();
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers()) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  // A header name with no value removes libcurl's own "Expect: 100-continue", so larger posts do
  // not wait for an interim reply.
  headers = curl_slist_append(headers, "Expect:");

  curl_easy_setopt(curl, CURLOPT_URL, request.url().c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for timeouts, which do not work well with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caBundle.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caBundle.c_str());
  long timeoutMs = long(request.timeoutSeconds() * 1000);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Connecting gets at most 10 seconds of the whole limit: a 15 second timeout allows 10 to
  // connect, a 3 second one allows 3.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10000L));
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects() ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  // libcurl calls the progress function only when NOPROGRESS is off; without this line a stop
  // could not cancel a transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "PinTower/1.0");
  if (request.method() == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
  } else if (request.method() != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method().c_str());
  }
  if (request.method() != "GET") {
    // libcurl keeps this pointer without copying; the request outlives the transfer. The explicit
    // size allows zero bytes in the body. For PUT this option selects a post, and CUSTOMREQUEST
    // above replaces the verb.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body().data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body().size()));
  }

  CURLcode rc = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);

  out.body = std::move(t.body);
  out.headers = std::move(t.headers);
  // A transport failure discards the partial body. An HTTP error such as 404 gives "HTTP 404" but
  // keeps the body, so callers can read the server's explanation.
  if (rc != CURLE_OK) {
    if (t.tooLarge)
      out.error = "reply larger than " + std::to_string(request.maxBodyBytes()) + " bytes";
    else if (rc == CURLE_ABORTED_BY_CALLBACK)
      out.error = "cancelled";
    else
      out.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    out.body.clear();
  } else if (out.status < 200 || out.status >= 300) {
    out.error = "HTTP " + std::to_string(out.status);
  }
  return out;
}

}  // namespace

}  // namespace engine
