#pragma once
// A local certificate authority and a certificate for localhost / 127.0.0.1 signed by it, so the stand-in
// servers speak real TLS and clients keep verifying certificates (they trust ca.pem).
#include <string>

namespace tools {

struct DevCertificatePaths {
  std::string caCert;      // ca.pem: what clients trust
  std::string caKey;       // ca-key.pem
  std::string serverCert;  // localhost.pem
  std::string serverKey;   // localhost-key.pem
};

class DevCertificates {
 public:
  static DevCertificatePaths PathsIn(const std::string& dir);
  // Makes the folder and all four files when any is missing or the server certificate has expired;
  // otherwise keeps them. False with a reason on failure.
  static bool Ensure(const std::string& dir, DevCertificatePaths* paths, std::string* error);
  // Always makes a fresh set (a test that wants a CA nobody else trusts).
  static bool Create(const std::string& dir, DevCertificatePaths* paths, std::string* error);
};

}  // namespace tools
