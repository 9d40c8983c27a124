/*
 * Builds the JSON envelopes that the services answer with and parses request bodies. Ok and Fail
 * set the HTTP status to the same number as "code", so a client may read either one.
 */
#include "tools/devservers/ApiReply.h"

namespace tools {

// Codes without a case get "Error", so a 500 from a handler that threw reads
// {"code":500,"status":"Error",...}.
std::string ApiReply::StatusText(int httpStatus) {
  switch (httpStatus) {
    case 200: return "OK";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 405: return "MethodNotAllowed";
    default: return "Error";
  }
}

void ApiReply::Ok(httplib::Response& res, const nlohmann::json& data) {
  nlohmann::json body = {{"code", 200}, {"status", "OK"}, {"data", data}};
  res.status = 200;
  res.set_content(body.dump(), "application/json");
}

void ApiReply::Fail(httplib::Response& res, int httpStatus, const std::string& name, const std::string& message) {
  nlohmann::json body = {{"code", httpStatus},
                         {"status", StatusText(httpStatus)},
                         {"error", {{"name", name}, {"message", message}}}};
  res.status = httpStatus;
  res.set_content(body.dump(), "application/json");
}

// An empty body counts as {}, so a call without parameters may send nothing. Valid JSON of another
// kind, such as [1,2], is refused too. On nullopt the reply is already filled in, so the handler
// should just return.
std::optional<nlohmann::json> ApiReply::ObjectBody(const httplib::Request& req, httplib::Response& res) {
  nlohmann::json j = nlohmann::json::parse(req.body.empty() ? std::string("{}") : req.body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Fail(res, 400, "InvalidRequest", "The body must be a JSON object.");
    return std::nullopt;
  }
  return j;
}

}  // namespace tools
