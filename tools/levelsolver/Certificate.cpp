/*
 * Turns certificates to and from JSON text, hashes the record a certificate vouches for, and reads
 * and writes whole files. RecordHash produces the 16 lowercase hex digits that ParseCertificate
 * insists on, so the two must keep the same format. Functions that can fail answer false, and the
 * parsing, hashing and writing ones also give a reason.
 */
#include "tools/levelsolver/Certificate.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Hash.h"
#include "game/data/LevelHardData.h"

namespace tools {

uint64_t Fnv1a64(const std::string& bytes) { return engine::Fnv1a64(bytes); }

bool RecordHash(const std::string& assetText, std::string& hash, std::string& error) {
  // With exceptions turned off, bad JSON comes back as a discarded value, which has to be tested
  // before anything else is asked of it.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(assetText, nullptr, false);
  if (doc.is_discarded()) {
    error = "the level asset is not JSON";
    return false;
  }
  game::LevelHardData asset;
  if (!doc.is_object() || !game::LevelHardData::Parse(doc, asset)) {
    error = "not a level asset";
    return false;
  }
  char buf[24];
  // Padded with zeros to 16 digits: a hash of 0xab becomes fourteen zeros and "ab". Without the
  // padding ParseCertificate would refuse a hash with a leading zero.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(Fnv1a64(asset.OutputData())));
  hash = buf;
  return true;
}

std::string FormatCertificate(const Certificate& c) {
  nlohmann::ordered_json j;
  j["level"] = c.level;
  j["record"] = c.record;
  j["win"] = OrderName(c.win);
  // The key is written even without a losing order, as null, which ParseCertificate reads as
  // hasLose false.
  j["lose"] = c.hasLose ? nlohmann::ordered_json(OrderName(c.lose)) : nlohmann::ordered_json(nullptr);
  return j.dump(2) + "\n";
}

bool ParseCertificate(const std::string& text, Certificate& out, std::string& error) {
  // Cleared first, so nothing of an earlier certificate stays. After a failure out may be partly
  // filled and is not to be used.
  out = Certificate{};
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto text_of = [&](const char* key, std::string& into) {
    if (!j.contains(key) || !j[key].is_string()) {
      error = std::string("\"") + key + "\" is missing or not text";
      return false;
    }
    into = j[key].get<std::string>();
    return true;
  };
  std::string win, lose;
  if (!text_of("level", out.level) || !text_of("record", out.record) || !text_of("win", win)) return false;
  if (out.record.size() != 16 || out.record.find_first_not_of("0123456789abcdef") != std::string::npos) {
    error = "\"record\" is not 16 hex digits";
    return false;
  }
  if (!ParseOrder(win, out.win)) {
    error = "\"win\" names something that is no tool: " + win;
    return false;
  }
  // A missing key and null both mean no losing order; any other value has to be a valid order.
  // hasLose is set last, once the order has parsed.
  if (j.contains("lose") && !j["lose"].is_null()) {
    if (!text_of("lose", lose)) return false;
    if (!ParseOrder(lose, out.lose)) {
      error = "\"lose\" names something that is no tool: " + lose;
      return false;
    }
    out.hasLose = true;
  }
  return true;
}

// Read as binary, so the bytes arrive unchanged. An empty file gives empty text and true: the
// failed insertion marks s, not in.
bool ReadFileWhole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

bool WriteFileWhole(const std::string& path, const std::string& text, std::string& error) {
  std::error_code ec;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // In the target's own folder, so the rename stays within one file system, and with the process
  // id, so two processes writing the same file do not share a temporary one.
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the test, since a full disk may show up just when the buffer is written out.
    // The block then closes the file ahead of the rename.
    out.flush();
    if (!out) {
      error = "cannot write " + temp;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    // The message is built before the cleanup, because remove overwrites ec.
    error = "cannot rename " + temp + " to " + path + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace tools
