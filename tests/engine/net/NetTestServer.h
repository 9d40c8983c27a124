/*
 * Supplies a temporary directory and an HTTPS server that runs on its own thread. The server
 * writes its certificates into a directory it is given, so a TempDir used for that should be
 * declared first and outlive it. Start has to succeed before Url gives a usable address.
 */
#pragma once
// A loopback HTTPS server for the web request tests, with a certificate authority made for the test run.
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tools/devservers/DevCertificates.h"

namespace nettest {

class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X characters in place; if it fails, path_ stays empty and the
    // destructor removes nothing.
    std::string pattern = (std::filesystem::temp_directory_path() / "pt-net-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // The overload with an error code does not throw for a failed removal, which matters in a
    // destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same directory a second time.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Routes are added to server() before Start().
class TlsServer {
 public:
  explicit TlsServer(const std::string& certDir) {
    std::string error;
    ok_ = tools::DevCertificates::Create(certDir, &certs_, &error);
    if (ok_) server_ = std::make_unique<httplib::SSLServer>(certs_.serverCert.c_str(), certs_.serverKey.c_str());
    if (server_) server_->set_tcp_nodelay(true);
  }
  ~TlsServer() {
    // Stopping makes the listening call return, so the join can finish; destroying a thread that
    // is still joinable would end the program.
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
  }
  bool Start() {
    if (!ok_ || !server_->is_valid()) return false;
    // Binds before the thread starts, so the port is known to Url when Start returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits for the thread to begin serving, in up to 2000 sleeps of 1 ms, or roughly 2 s.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_->is_running();
  }
  httplib::SSLServer& server() { return *server_; }
  const tools::DevCertificatePaths& certs() const { return certs_; }
  std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  bool ok_ = false;
  tools::DevCertificatePaths certs_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace nettest
