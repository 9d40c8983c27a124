/*
 * Checks the resource store by writing small files, loading them and then changing the files
 * underneath it, so that an old value shows the cache answered and a new one shows the disk was
 * read. Shared pointers compared with get() tell one cached document from two equal ones. JSON,
 * text and parsed data are covered along with unloading, refused paths and failures, which answer
 * null and log a message instead of throwing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using namespace engine;
using namespace restest;

namespace {

class Store : public ::testing::Test {
 protected:
  TempAssets assets;
};

TEST_F(Store, JsonIsParsedOnceAndCached) {
  assets.Write("Data/Config", R"({"speed": 3})");
  auto a = Resources::LoadJson("Data/Config");
  auto b = Resources::LoadJson("Data/Config");
  auto c = Resources::LoadJson("Data/Config.json");
  ASSERT_TRUE(a);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(a.get(), c.get()) << "with or without the extension it is one asset";
  EXPECT_EQ((*a)["speed"], 3);

  // The cache answers until the path is unloaded; then the file is read again.
  assets.Write("Data/Config", R"({"speed": 4})");
  EXPECT_EQ((*Resources::LoadJson("Data/Config"))["speed"], 3);
  Resources::Unload("Data/Config");
  auto reloaded = Resources::LoadJson("Data/Config");
  ASSERT_TRUE(reloaded);
  EXPECT_EQ((*reloaded)["speed"], 4);
  EXPECT_EQ((*a)["speed"], 3) << "a holder keeps its document";
}

TEST_F(Store, JsonKeepsKeyOrderAndAllowsComments) {
  assets.Write("Data/Ordered", "{ // authored by hand\n \"z\": 1, \"a\": 2, /* why */ \"m\": 3 }");
  auto doc = Resources::LoadJson("Data/Ordered");
  ASSERT_TRUE(doc);
  std::vector<std::string> keys;
  // Sorted keys would come out as a, m, z, so this order shows the document keeps the order of the
  // file.
  for (auto it = doc->begin(); it != doc->end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
}

TEST_F(Store, UnloadUnusedDropsOnlyWhatNobodyHolds) {
  assets.Write("Data/Held", R"({"v": 1})");
  assets.Write("Data/Free", R"({"v": 1})");
  auto held = Resources::LoadJson("Data/Held");
  // The result is dropped at once, leaving the cache as the only holder, while held keeps its
  // document in use.
  Resources::LoadJson("Data/Free");
  assets.Write("Data/Held", R"({"v": 2})");
  assets.Write("Data/Free", R"({"v": 2})");
  // A document once loaded as a template stays parsed: it is built again on every use.
  assets.Write("Fx/Puff", R"({"name": "Puff", "v": 1})");
  Resources::Lint("Fx/Puff");
  assets.Write("Fx/Puff", R"({"name": "Puff", "v": 2})");
  // Of three cached documents only Data/Free qualifies: Data/Held has a holder and Fx/Puff was
  // loaded as a template.
  EXPECT_EQ(Resources::UnloadUnused(), 1u);
  EXPECT_EQ(Resources::LoadJson("Data/Held").get(), held.get());
  EXPECT_EQ((*Resources::LoadJson("Data/Free"))["v"], 2);
  EXPECT_EQ((*Resources::LoadJson("Fx/Puff"))["v"], 1);

  Resources::ClearCache();
  EXPECT_EQ(Resources::CachedCount(), 0u);
  // held still owns version 1, but the cleared cache no longer knows it, so the file is read
  // afresh.
  EXPECT_EQ((*Resources::LoadJson("Data/Held"))["v"], 2);
}

TEST_F(Store, MissingAndMalformedFilesLogAndAnswerNull) {
  assets.Write("Data/Broken", R"({"name": "x", "list": [1, 2,)");
  assets.Write("Data/Empty", "");
  LogCapture log;
  EXPECT_EQ(Resources::LoadJson("Data/Nope"), nullptr);
  EXPECT_TRUE(log.Contains("[Resources] cannot load 'Data/Nope': not found"));

  // Earlier messages are dropped so that the next checks can match only what the broken file logs.
  log.Clear();
  EXPECT_NO_THROW(EXPECT_EQ(Resources::LoadJson("Data/Broken"), nullptr));
  EXPECT_TRUE(log.Contains("[Resources] cannot load 'Data/Broken': malformed JSON"));
  EXPECT_TRUE(log.Contains("parse error")) << "the parser's own message is kept";

  EXPECT_EQ(Resources::LoadJson("Data/Empty"), nullptr);
  // A failure is not cached: fixing the file is enough.
  assets.Write("Data/Broken", R"({"name": "x"})");
  EXPECT_NE(Resources::LoadJson("Data/Broken"), nullptr);
}

TEST_F(Store, PathsOutsideTheAssetsFolderAreRefused) {
  // A real file next to the assets folder, reachable by "..".
  std::filesystem::create_directories(assets.base());
  std::ofstream(assets.base() / "outside.json") << R"({"secret": 1})";
  std::ofstream(assets.base() / "outside.txt") << "secret";
  assets.Write("Inside/Ok", "{}");
  LogCapture log;
  // The NUL is appended as a char because a literal holding it would be cut short there when
  // converted; C file functions would likewise end the name at that point.
  const std::string withNul = std::string("Inside/Ok") + '\0' + "/../../../outside";
  // Inside/../../outside goes down one folder and up two, landing on the real file beside the
  // assets folder; the others start with "..", are absolute, are empty or hold a NUL.
  for (std::string path : {std::string("../outside"), std::string("Inside/../../outside"),
                           (assets.base() / "outside").string(), std::string(), withNul}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Resources::LoadJson(path), nullptr);
    EXPECT_FALSE(Resources::Exists(path));
    EXPECT_EQ(Resources::LoadText(path, ".txt"), nullptr);
  }
  EXPECT_TRUE(log.Contains("refused"));
  EXPECT_TRUE(Resources::Exists("Inside/Ok"));
}

TEST_F(Store, TextAssetsAreCachedByPathAndExtension) {
  assets.Write("Art/icon", "<svg/>", ".svg");
  assets.Write("Art/icon", "notes", ".txt");
  auto svg = Resources::LoadText("Art/icon", ".svg");
  ASSERT_TRUE(svg);
  EXPECT_EQ(*svg, "<svg/>");
  EXPECT_EQ(Resources::LoadText("Art/icon", ".svg").get(), svg.get());
  EXPECT_EQ(*Resources::LoadText("Art/icon", ".txt"), "notes");
  EXPECT_TRUE(Resources::Exists("Art/icon", ".svg"));
  // Exists without an extension looks for .json, and only .svg and .txt were written.
  EXPECT_FALSE(Resources::Exists("Art/icon"));
  // Unload takes no extension here, yet the .svg entry goes too, as the new text below shows.
  Resources::Unload("Art/icon");
  assets.Write("Art/icon", "<svg id='2'/>", ".svg");
  EXPECT_EQ(*Resources::LoadText("Art/icon", ".svg"), "<svg id='2'/>");
}

struct Catalogue {
  std::vector<std::string> names;
};

TEST_F(Store, DataAssetsAreParsedOncePerPath) {
  assets.Write("HardData/Heroes", R"({"heroes": ["Prince", "Knight"]})");
  int parses = 0;
  auto parse = [&](const nlohmann::ordered_json& j, Catalogue& out) {
    ++parses;
    for (auto& h : j.at("heroes")) out.names.push_back(h.get<std::string>());
    return true;
  };
  auto a = Resources::LoadData<Catalogue>("HardData/Heroes", parse);
  auto b = Resources::LoadData<Catalogue>("HardData/Heroes", parse);
  ASSERT_TRUE(a);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(parses, 1);
  EXPECT_EQ(a->names, (std::vector<std::string>{"Prince", "Knight"}));
  Resources::Unload("HardData/Heroes");
  Resources::LoadData<Catalogue>("HardData/Heroes", parse);
  EXPECT_EQ(parses, 2);
}

TEST_F(Store, DataParseFailuresAreLoggedAndNotCached) {
  assets.Write("HardData/Bad", R"({"heroes": 5})");
  LogCapture log;
  int parses = 0;
  auto throwing = [&](const nlohmann::ordered_json& j, Catalogue& out) {
    ++parses;
    // Looping over a plain JSON number visits the number itself once, so it is the conversion to a
    // string that throws.
    for (auto& h : j.at("heroes")) out.names.push_back(h.get<std::string>());  // 5 is no list of strings
    return true;
  };
  EXPECT_EQ(Resources::LoadData<Catalogue>("HardData/Bad", throwing), nullptr);
  EXPECT_TRUE(log.Contains("[Resources] data 'HardData/Bad' not loaded"));
  auto refusing = [&](const nlohmann::ordered_json&, Catalogue&) {
    ++parses;
    return false;
  };
  EXPECT_EQ(Resources::LoadData<Catalogue>("HardData/Bad", refusing), nullptr);
  EXPECT_EQ(Resources::LoadData<Catalogue>("HardData/Missing", refusing), nullptr);
  // One call each from throwing and refusing makes 2; a cached failure would have kept refusing
  // from being called for Data/Bad.
  EXPECT_EQ(parses, 2) << "a missing file never reaches the parser; failures are tried again";
}

}  // namespace
