/*
 * Makes a private CA and a localhost server certificate signed by it with OpenSSL, and stores both
 * with their keys as PEM files. Ensure keeps a usable set and otherwise hands over to Create,
 * which replaces all four files, the CA included. Clients that loaded the earlier ca.pem must then
 * load it again. The caller's paths are filled in only on success.
 */
#include "tools/devservers/DevCertificates.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace tools {

namespace {

// These deleters let unique_ptr free the OpenSSL objects on each early return.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* x) const { X509_free(x); }
};
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

// X509_add_ext stores a copy, so the extension is freed here whether or not adding it worked. The
// -1 appends it after those already present.
bool AddExt(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
  if (!ext) return false;
  bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// A certificate for `key` named `cn`, signed by issuer (itself when issuer is null).
Cert MakeCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, long days, bool ca) {
  Cert cert(X509_new());
  if (!cert) return nullptr;
  X509* x = cert.get();
  // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(x, 2);
  BIGNUM* serial = BN_new();
  // A random serial of at most 63 bits is never negative and fits in eight bytes, and it keeps
  // certificates from successive runs apart.
  BN_rand(serial, 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
  BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(x));
  BN_free(serial);
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);  // a little slack for clocks that lag
  X509_gmtime_adj(X509_getm_notAfter(x), days * 86400L);
  // The public key has to be in place before the extensions, because the "hash" key identifier is
  // computed from it.
  X509_set_pubkey(x, key);
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Pin Tower development"),
                             -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
  X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);

  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // A self-signed certificate is its own issuer here.
  X509V3_set_ctx(&ctx, issuer ? issuer : x, x, nullptr, nullptr, 0);
  // The order matters when self-signed: the authority identifier is copied from the issuer's
  // subject identifier, which must already be on the certificate.
  bool ok = AddExt(x, &ctx, NID_subject_key_identifier, "hash") &&
            AddExt(x, &ctx, NID_authority_key_identifier, "keyid:always");
  // pathlen:0 lets the CA sign end certificates but no further CAs. The server certificate is
  // valid only for the three listed names, so a client that connects by another host name or
  // address fails verification.
  if (ca) {
    ok = ok && AddExt(x, &ctx, NID_basic_constraints, "critical,CA:TRUE,pathlen:0") &&
         AddExt(x, &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    ok = ok && AddExt(x, &ctx, NID_basic_constraints, "critical,CA:FALSE") &&
         AddExt(x, &ctx, NID_key_usage, "critical,digitalSignature") &&
         AddExt(x, &ctx, NID_ext_key_usage, "serverAuth") &&
         AddExt(x, &ctx, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
  }
  // Signing comes last because the signature covers all the fields and extensions set above.
  if (!ok || X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256()) <= 0) return nullptr;
  return cert;
}

bool WriteCert(const std::string& path, X509* cert) {
  Bio bio(BIO_new_file(path.c_str(), "w"));
  return bio && PEM_write_bio_X509(bio.get(), cert) == 1;
}

bool WriteKey(const std::string& path, EVP_PKEY* key) {
  {
    // The inner block closes the file, which flushes it, before its permissions change. With no
    // cipher given the key is written without a passphrase, so the server can load it unattended.
    Bio bio(BIO_new_file(path.c_str(), "w"));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) return false;
  }
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
  return true;
}

// A missing or unreadable file counts as not valid, which makes Ensure create a new set.
bool StillValid(const std::string& certPath) {
  Bio bio(BIO_new_file(certPath.c_str(), "r"));
  if (!bio) return false;
  Cert cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
  if (!cert) return false;
  // Renewed a day early so a long session does not outlive it.
  time_t tomorrow = time(nullptr) + 86400;
  // The result is positive only when the end date is later than this time tomorrow; an error gives
  // 0 and so also means renewal. A certificate with 20 hours left is replaced, one with 30 hours
  // left is kept.
  return X509_cmp_time(X509_get0_notAfter(cert.get()), &tomorrow) > 0;
}

}  // namespace

DevCertificatePaths DevCertificates::PathsIn(const std::string& dir) {
  fs::path d(dir);
  return {(d / "ca.pem").string(), (d / "ca-key.pem").string(), (d / "localhost.pem").string(),
          (d / "localhost-key.pem").string()};
}

bool DevCertificates::Ensure(const std::string& dir, DevCertificatePaths* paths, std::string* error) {
  DevCertificatePaths p = PathsIn(dir);
  std::error_code ec;
  bool present = fs::exists(p.caCert, ec) && fs::exists(p.caKey, ec) && fs::exists(p.serverCert, ec) &&
                 fs::exists(p.serverKey, ec);
  // Checking the server certificate is enough for a set made by Create: it lasts 397 days, the CA
  // 3650.
  if (present && StillValid(p.serverCert)) {
    if (paths) *paths = p;
    return true;
  }
  return Create(dir, paths, error);
}

bool DevCertificates::Create(const std::string& dir, DevCertificatePaths* paths, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories also returns false for a folder that already exists, so the test is whether
  // the folder is there now.
  if (!fs::is_directory(dir, ec)) return fail("cannot create the folder " + dir);
  DevCertificatePaths p = PathsIn(dir);

  Key caKey(EVP_EC_gen("P-256"));
  Key serverKey(EVP_EC_gen("P-256"));
  if (!caKey || !serverKey) return fail("key generation failed");
  Cert ca = MakeCert(caKey.get(), "Pin Tower development CA", nullptr, nullptr, 3650, true);
  if (!ca) return fail("could not make the CA certificate");
  Cert server = MakeCert(serverKey.get(), "localhost", ca.get(), caKey.get(), 397, false);
  if (!server) return fail("could not make the server certificate");
  if (!WriteKey(p.caKey, caKey.get()) || !WriteCert(p.caCert, ca.get()) || !WriteKey(p.serverKey, serverKey.get()) ||
      !WriteCert(p.serverCert, server.get()))
    return fail("cannot write the certificates in " + dir);
  if (paths) *paths = p;
  return true;
}

}  // namespace tools
