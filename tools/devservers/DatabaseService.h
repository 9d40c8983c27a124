#pragma once
// Stand-in for the realtime database's REST interface: PUT /<path>.json stores the JSON body under the
// path and answers it back; GET /<path>.json answers what is stored, or null.
namespace httplib {
class Server;
}

namespace tools {

class DevStore;

class DatabaseService {
 public:
  explicit DatabaseService(DevStore& store) : store_(store) {}
  void Register(httplib::Server& server);

 private:
  DevStore& store_;
};

}  // namespace tools
