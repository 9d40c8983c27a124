/*
 * Serves JSON documents over PUT and GET, turning the address into a store key through
 * DocumentPath. Each address is its own row: a document put at /users/a.json does not show up
 * inside /users.json. The handlers capture this, so the service must outlive the server it
 * registers on.
 */
#include "tools/devservers/DatabaseService.h"

#include "tools/devservers/ApiReply.h"
#include "tools/devservers/DevStore.h"

namespace tools {

namespace {

// "/users/abc.json" -> "users/abc"; nullopt for anything not ending in ".json".
std::optional<std::string> DocumentPath(const std::string& path) {
  const std::string suffix = ".json";
  if (path.size() < suffix.size() + 1 || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  std::string p = path.substr(1, path.size() - 1 - suffix.size());
  while (!p.empty() && p.back() == '/') p.pop_back();
  return p;
}

}  // namespace

void DatabaseService::Register(httplib::Server& server) {
  server.Put(".*", [this](const httplib::Request& req, httplib::Response& res) {
    auto path = DocumentPath(req.path);
    if (!path) {
      ApiReply::Fail(res, 404, "NotFound", "Addresses end in .json.");
      return;
    }
    nlohmann::json j = nlohmann::json::parse(req.body, nullptr, false);
    if (j.is_discarded()) {
      ApiReply::Fail(res, 400, "InvalidJson", "The body is not JSON.");
      return;
    }
    // Stores the parsed value written out again, not the bytes received, so spacing is lost and
    // object keys come back sorted.
    std::string text = j.dump();
    store_.PutDocument(*path, text);
    res.set_content(text, "application/json");
  });
  server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    auto path = DocumentPath(req.path);
    if (!path) {
      ApiReply::Fail(res, 404, "NotFound", "Addresses end in .json.");
      return;
    }
    res.set_content(store_.Document(*path).value_or("null"), "application/json");
  });
}

}  // namespace tools
