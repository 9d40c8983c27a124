#include "tools/devservers/PromoService.h"

#include <SDL.h>
#include <SDL_image.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/render/SvgDocument.h"

#ifndef PT_DEVSERVERS_DIR
#define PT_DEVSERVERS_DIR "."
#endif

namespace tools {

namespace {

using nlohmann::json;

constexpr const char* kSettingsPath = "/vell/mobile/db/getgamesettings.php";
constexpr const char* kGamesPath = "/vell/mobile/db/getmoregames.php";
constexpr const char* kPicturesRoot = "/mobilegames/datagames/imgads/";
const char* const kFolders[4] = {"bigadlandscape", "bigadportrait", "icons", "moregames"};

struct Size {
  int w, h;
};
Size FolderSize(const std::string& folder) {
  if (folder == "bigadlandscape") return {960, 540};
  if (folder == "bigadportrait") return {540, 960};
  return {256, 256};
}

std::string EncodeJpeg(const engine::PixelImage& img) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.w, img.h, 32,
                                                      img.w * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return {};
  std::vector<char> buf(4u << 20);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
  std::string out;
  if (rw && IMG_SaveJPG_RW(s, rw, 0, 88) == 0) out.assign(buf.data(), size_t(SDL_RWtell(rw)));
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

std::string PngHeaderBomb() {
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {60000u, 60000u})
    for (int k = 3; k >= 0; --k) b += char((v >> (8 * k)) & 0xff);
  b += std::string("\x08\x06\0\0\0", 5);
  b += std::string((100u << 10) - b.size(), '\0');
  return b;
}

std::string Field(const httplib::Request& req, const char* name) {
  return req.has_param(name) ? req.get_param_value(name) : std::string();
}

}  // namespace

std::string PromoService::DefaultGamesFile() { return std::string(PT_DEVSERVERS_DIR) + "/PromoGames.json"; }

std::vector<std::string> PromoService::HostileSettingsCases() {
  return {"bad.notjson", "bad.html",  "bad.several", "bad.brackets", "bad.types",   "bad.huge",
          "bad.manyids", "bad.badids", "bad.inject",  "bad.pictures", "bad.emptyobj"};
}

std::vector<std::string> PromoService::HostilePictureCases() {
  return {"pic.empty", "pic.truncated", "pic.html", "pic.bomb", "pic.endless", "pic.slow", "pic.scheme",
          "pic.loop", "pic.http"};
}

std::string PromoService::PictureSvg(const std::string& folder, const std::string& color, const std::string& accent) {
  const Size sz = FolderSize(folder);
  const int w = sz.w, h = sz.h, m = std::min(w, h);
  std::ostringstream s;
  // A flat card: the game's colour, a soft shine, a round emblem with a star, a dark outline.
  s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h << "' viewBox='0 0 " << w << " "
    << h << "'>"
    << "<rect x='0' y='0' width='" << w << "' height='" << h << "' fill='#2b1d14'/>"
    << "<rect x='" << m * 0.03 << "' y='" << m * 0.03 << "' width='" << w - m * 0.06 << "' height='" << h - m * 0.06
    << "' rx='" << m * 0.08 << "' fill='" << color << "'/>"
    << "<rect x='" << m * 0.08 << "' y='" << m * 0.07 << "' width='" << w - m * 0.16 << "' height='" << h * 0.12
    << "' rx='" << h * 0.06 << "' fill='#ffffff' fill-opacity='0.18'/>";
  const double cx = w / 2.0, cy = h * 0.46, r = m * 0.3;
  s << "<circle cx='" << cx << "' cy='" << cy << "' r='" << r << "' fill='" << accent
    << "' stroke='#2b1d14' stroke-width='" << m * 0.025 << "'/>";
  s << "<polygon fill='#fff3dc' stroke='#2b1d14' stroke-width='" << m * 0.015 << "' points='";
  for (int i = 0; i < 10; ++i) {
    const double a = -3.14159265 / 2 + i * 3.14159265 / 5, rr = (i % 2 ? 0.42 : 1.0) * r * 0.7;
    s << cx + rr * std::cos(a) << "," << cy + rr * std::sin(a) << " ";
  }
  s << "'/>";
  if (folder == "bigadlandscape" || folder == "bigadportrait")
    s << "<rect x='" << w * 0.25 << "' y='" << h * 0.8 << "' width='" << w * 0.5 << "' height='" << h * 0.08
      << "' rx='" << h * 0.04 << "' fill='#4cc24a' stroke='#2b1d14' stroke-width='" << m * 0.012 << "'/>";
  s << "</svg>";
  return s.str();
}

bool PromoService::Load(const std::string& gamesFile, std::string* error) {
  const std::string path = gamesFile.empty() ? DefaultGamesFile() : gamesFile;
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  json j = json::parse(ss.str(), nullptr, false);
  if (!in || j.is_discarded() || !j.is_object() || !j.contains("settings") || !j.contains("games")) {
    if (error) *error = "cannot read the sibling games from " + path;
    return false;
  }
  settings_.clear();
  pictures_.clear();
  for (const json& s : j["settings"])
    if (s.is_object() && s.contains("packageName") && s["packageName"].is_string())
      settings_[s["packageName"].get<std::string>()] = s.dump();
  json list = json::array();
  for (const json& g : j["games"]) {
    if (!g.is_object() || !g.contains("packageName") || !g["packageName"].is_string()) continue;
    const std::string id = g["packageName"].get<std::string>();
    list.push_back({{"sno", g.value("sno", 0)}, {"packageName", id}, {"appStoreId", g.value("appStoreId", "")}});
    for (const char* folder : kFolders) {
      const Size sz = FolderSize(folder);
      std::string why;
      auto doc = engine::SvgDocument::FromData(PictureSvg(folder, g.value("color", "#3fa9f5"), g.value("accent", "#f4c431")), &why);
      if (!doc) continue;
      const std::string jpeg = EncodeJpeg(doc->Rasterize(sz.w, sz.h, &why));
      if (!jpeg.empty()) pictures_[std::string(folder) + "/" + id] = jpeg;
    }
  }
  gamesList_ = list.dump();
  return true;
}

std::string PromoService::settingsReply_for(const std::string& pkg) const {
  if (!hostile_) {
    auto it = settings_.find(pkg);
    return it == settings_.end() ? std::string("Record Not Found") : it->second;
  }
  if (pkg == "bad.notjson") return "Success";
  if (pkg == "bad.html") return "<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1>[{\"delayInAds\":1}]</body></html>";
  if (pkg == "bad.several") return R"([{"delayInAds":1,"adsVisibility":0},{"delayInAds":2}])";
  if (pkg == "bad.brackets") return R"({"disableAdsVersions":"[1.0.0]","moregamesAd":"]|[","delayInAds":33})";
  if (pkg == "bad.types") return R"({"delayInAds":"fast","adsVisibility":[0],"bigAd":{"a":1}})";
  if (pkg == "bad.huge") return std::string(10u << 20, '[');
  if (pkg == "bad.manyids") {
    std::string ids;
    for (int i = 0; i < 10000; ++i) ids += "com.sibling.g" + std::to_string(i) + "|";
    return json{{"moregamesAd", ids}, {"delayInAds", 34}}.dump();
  }
  if (pkg == "bad.badids")
    return json{{"bigAd", "../../etc/passwd"}, {"smallAd", "com/evil"},
                {"moregamesAd", "x%2e|y?z|w#|s p|n\nl|..|com.pintower.pebblehop"}, {"delayInAds", 35}}
        .dump();
  if (pkg == "bad.inject") return R"("x"},"adsVisibility":0,"z":{"y":"w")";
  if (pkg == "bad.emptyobj") return "{}";
  if (pkg == "bad.pictures") {
    std::string ids;
    for (const std::string& p : HostilePictureCases()) ids += p + "|";
    return json{{"bigAd", "pic.bomb"}, {"smallAd", "pic.empty"}, {"moregamesAd", ids}, {"delayInAds", 36}}.dump();
  }
  return "Record Not Found";
}

void PromoService::Register(httplib::Server& server) {
  server.Post(kSettingsPath, [this](const httplib::Request& req, httplib::Response& res) {
    if (Field(req, "tablename") != "basicsettings") {
      res.set_content("Table Not Found", "text/plain");
      return;
    }
    const std::string reply = settingsReply_for(Field(req, "packageName"));
    res.set_content(reply, hostile_ ? "text/html" : "application/json");
  });
  server.Post(kGamesPath, [this](const httplib::Request& req, httplib::Response& res) {
    if (Field(req, "tablename") != "gamesdata") {
      res.set_content("Table Not Found", "text/plain");
      return;
    }
    res.set_content(hostile_ ? std::string("<html>[[[") : gamesList_, "application/json");
  });
  server.Get(R"(/mobilegames/datagames/imgads/([a-z]+)/([^/]+)\.jpg)", [this](const httplib::Request& req,
                                                                             httplib::Response& res) {
    const std::string folder = req.matches[1], id = req.matches[2];
    if (hostile_ && id.rfind("pic.", 0) == 0) {
      const std::string real = pictures_.empty() ? std::string() : pictures_.begin()->second;
      if (id == "pic.empty") {
        res.set_content("", "image/jpeg");
      } else if (id == "pic.truncated") {
        res.set_content(real.substr(0, real.size() / 2), "image/jpeg");
      } else if (id == "pic.html") {
        res.set_content("<html><body>Not here</body></html>", "image/jpeg");
      } else if (id == "pic.bomb") {
        res.set_content(PngHeaderBomb(), "image/jpeg");
      } else if (id == "pic.endless") {
        res.set_chunked_content_provider("image/jpeg", [](size_t, httplib::DataSink& sink) {
          static const std::string block(64u << 10, '\xff');
          return sink.write(block.data(), block.size());
        });
      } else if (id == "pic.slow") {
        res.set_chunked_content_provider("image/jpeg", [real](size_t offset, httplib::DataSink& sink) {
          // A few bytes now and then for about two seconds, then the end: a picture that never completes.
          if (offset >= 200 || offset >= real.size()) {
            sink.done();
            return true;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          return sink.write(real.data() + offset, 10);
        });
      } else if (id == "pic.scheme") {
        res.set_redirect("file:///etc/passwd");
      } else if (id == "pic.loop") {
        res.set_redirect("https://" + req.get_header_value("Host") + req.path);
      } else if (id == "pic.http") {
        res.set_redirect("http://example.org/imgads/x.jpg");
      } else {
        res.status = 404;
      }
      return;
    }
    auto it = pictures_.find(folder + "/" + id);
    if (it == pictures_.end()) {
      res.status = 404;
      res.set_content("Not Found", "text/plain");
      return;
    }
    res.set_content(it->second, "image/jpeg");
  });
  server.Get("/privacy", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body>Local stand-in privacy page.</body></html>", "text/html");
  });
  server.Get("/terms", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body>Local stand-in terms page.</body></html>", "text/html");
  });
}

}  // namespace tools
