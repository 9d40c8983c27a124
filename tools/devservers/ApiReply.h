#pragma once
// The stand-ins' reply envelope: {"code":200,"status":"OK","data":{...}} on success and
// {"code":4xx,"status":"...","error":{"name":"...","message":"..."}} on failure (see README.md).
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tools {

class ApiReply {
 public:
  static void Ok(httplib::Response& res, const nlohmann::json& data);
  static void Fail(httplib::Response& res, int httpStatus, const std::string& name, const std::string& message);
  // The body as a JSON object; nullopt (and a 400 reply) when it is not one.
  static std::optional<nlohmann::json> ObjectBody(const httplib::Request& req, httplib::Response& res);
  static std::string StatusText(int httpStatus);
};

}  // namespace tools
