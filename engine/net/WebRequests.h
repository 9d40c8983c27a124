#pragma once
// The worker threads that perform WebRequests and the queue that brings their results (and any other
// work posted by the net module's threads) back to the main thread.
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class WebRequest;
struct WebResponse;

class WebRequests {
 public:
  // Runs every completion posted so far, in order, each behind the catch-and-log boundary. Main thread.
  // Answers how many ran.
  static size_t PumpCompletions();
  // Hands work to the main thread (any thread may call). Dropped after Shutdown.
  static void PostCompletion(std::function<void()> fn);

  // A PEM file of trusted certificate authorities used instead of the system store. Empty (the
  // default): the setting "web.caBundle", and when that is empty too, the system store.
  static void SetCaBundle(const std::string& path);
  static std::string CaBundle();

  // Requests queued or running, and completions not yet pumped.
  static size_t Pending();
  // Pumps until nothing is pending or timeoutSeconds of real time passed (tests, tools). Answers true
  // when everything finished.
  static bool WaitIdle(double timeoutSeconds);

  // Aborts running transfers, drops queued requests and unpumped completions, and joins the workers.
  // Later sends start the workers again.
  static void Shutdown();

  // Answers every request in-process from `answer` instead of the network (fuzzers feed replies this
  // way; nothing leaves the machine). The answer is handed to the main thread like a real one. Null
  // restores the network.
  using Transport = std::function<WebResponse(const WebRequest&)>;
  static void SetTransport(Transport answer);

  // Internal for WebRequest.
  static void Enqueue(WebRequest request, std::function<void(const WebResponse&)> done);
  static WebResponse Perform(const WebRequest& request, const std::string& caBundle);
};

}  // namespace engine
