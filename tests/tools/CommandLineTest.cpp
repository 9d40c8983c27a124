// The level flags of pintower's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Runs argument lists through the command line parser and checks either the fields it fills or the
// refusal it gives. The pointer cases hand one text at a time straight to the tap and swipe
// parsers, while the level and editor tests go through this helper. It puts a program name in
// front as argv[0] and passes pointers into its own copy of the strings, so the caller's list
// stays unchanged. Nothing is shared between tests: each parse starts from a fresh result.
bool Parse(std::vector<std::string> args, app::CommandLine& out, std::string& error) {
  args.insert(args.begin(), "pintower");
  std::vector<char*> argv;
  // The pointers are collected only after the insert above, which can move the strings and would
  // leave earlier pointers dangling.
  for (auto& a : args) argv.push_back(a.data());
  return app::ParseCommandLine(int(argv.size()), argv.data(), out, error);
}

// `swipe` picks the parser, and `want` is read only when `ok` is true, so refused texts leave it
// empty.
struct PointerCase {
  const char* text;
  bool swipe;
  bool ok;
  app::PointerAction want;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PointerCase; failures then show the flag and its text.
void PrintTo(const PointerCase& c, std::ostream* os) { *os << (c.swipe ? "--swipe " : "--tap ") << c.text; }
// "0.5,-1.25@2" -> "Tap_0p5_m1p25_at_2": test names take letters, digits and underscores only.
std::string PointerCaseName(const ::testing::TestParamInfo<PointerCase>& i) {
  std::string name = i.param.swipe ? "Swipe_" : "Tap_";
  for (const char* p = i.param.text; *p; ++p) {
    switch (*p) {
      case ',': name += "_"; break;
      case '.': name += "p"; break;
      case '-': name += "m"; break;
      case '@': name += "_at_"; break;
      case '>': name += "_to_"; break;
      case ' ': name += "sp"; break;
      default: name += *p;
    }
  }
  return name;
}

class PointerFlags : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerFlags, ParseTheirPointsAndTime) {
  const PointerCase& c = GetParam();
  app::PointerAction a;
  const bool ok = c.swipe ? app::ParseSwipe(c.text, a) : app::ParseTap(c.text, a);
  ASSERT_EQ(ok, c.ok) << c.text;
  if (!ok) return;
  EXPECT_FLOAT_EQ(a.x1, c.want.x1);
  EXPECT_FLOAT_EQ(a.y1, c.want.y1);
  EXPECT_FLOAT_EQ(a.x2, c.want.x2);
  EXPECT_FLOAT_EQ(a.y2, c.want.y2);
  EXPECT_FLOAT_EQ(a.at, c.want.at);
  EXPECT_EQ(a.swipe, c.swipe);
}

// A tap repeats its point as the end point, so "0.5,-1.25@2" gives x1 = x2 = 0.5 and y1 = y2 =
// -1.25. The refused texts cover a missing time or coordinate, a negative time, trailing letters,
// nan, an inner space, and a point too many.
INSTANTIATE_TEST_SUITE_P(
    Texts, PointerFlags,
    ::testing::Values(PointerCase{"0.5,-1.25@2", false, true, {0.5f, -1.25f, 0.5f, -1.25f, 2, false}},
                      PointerCase{"-2,3@0", false, true, {-2, 3, -2, 3, 0, false}},
                      PointerCase{"1,2", false, false, {}}, PointerCase{"1@2", false, false, {}},
                      PointerCase{"1,2@-1", false, false, {}}, PointerCase{"a,2@1", false, false, {}},
                      PointerCase{"1,2@1s", false, false, {}}, PointerCase{"nan,1@1", false, false, {}},
                      PointerCase{"1, 2@1", false, false, {}}, PointerCase{"1,2,3@1", false, false, {}},
                      PointerCase{"-1,0.5>1,0.5@1.5", true, true, {-1, 0.5f, 1, 0.5f, 1.5f, true}},
                      PointerCase{"0,2>0,-2@0", true, true, {0, 2, 0, -2, 0, true}},
                      PointerCase{"0,2@1", true, false, {}}, PointerCase{"0,2>@1", true, false, {}},
                      PointerCase{"0,2>1,1", true, false, {}}, PointerCase{"0,2>1,1>2,2@1", true, false, {}}),
    PointerCaseName);

TEST(LevelFlags, LevelTapsAndSwipesGoTogetherAndRepeat) {
  app::CommandLine cl;
  std::string error;
  // Mixes "--flag value" with "--flag=value"; the three actions must come out in the order given,
  // whichever kind they are.
  ASSERT_TRUE(Parse({"--headless", "--level", "3", "--tap", "0,1@0.5", "--swipe=-1,0>1,0@1", "--tap", "1,1@2"}, cl, error))
      << error;
  EXPECT_EQ(cl.level, 3);
  ASSERT_EQ(cl.pointer.size(), 3u);
  EXPECT_FALSE(cl.pointer[0].swipe);
  EXPECT_TRUE(cl.pointer[1].swipe);
  EXPECT_FLOAT_EQ(cl.pointer[2].at, 2);
}

TEST(LevelFlags, BadValuesAreRefusedByName) {
  // The first element spells out its type because the bare braces after it give the loop nothing
  // to deduce from. The last case is a flag with no value at all.
  for (std::vector<std::string> args : {std::vector<std::string>{"--level", "0"}, {"--level", "x"}, {"--level", "-2"},
                                        {"--tap", "1,2"}, {"--swipe", "1,2@3"}, {"--tap"}}) {
    app::CommandLine cl;
    std::string error;
    EXPECT_FALSE(Parse(args, cl, error)) << args[0];
    EXPECT_NE(error.find(args[0]), std::string::npos) << error;
  }
  EXPECT_NE(app::HelpText().find("--level N"), std::string::npos);
  EXPECT_NE(app::HelpText().find("--swipe X1,Y1>X2,Y2@T"), std::string::npos);
}

// --editor takes its level number only when one follows: the next flag or the end leaves it out.
TEST(EditorFlags, TheLevelNumberMayBeLeftOut) {
  // An `editor` of -1 means the flag was absent, and 0 means it was given without a number.
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int editor;
    bool toAssets;
  } cases[] = {
      {{"--editor"}, true, 0, false},
      {{"--editor", "7"}, true, 7, false},
      {{"--editor=12", "--editor-assets"}, true, 12, true},
      {{"--editor", "--headless"}, true, 0, false},
      {{"--headless"}, true, -1, false},
      {{"--editor", "x"}, false, -1, false},
      {{"--editor", "-3"}, false, -1, false},
  };
  for (const Case& c : cases) {
    app::CommandLine cl;
    std::string error;
    EXPECT_EQ(Parse(c.args, cl, error), c.ok) << c.args[0] << " " << error;
    if (!c.ok) continue;
    EXPECT_EQ(cl.editor, c.editor) << c.args[0];
    EXPECT_EQ(cl.editorToAssets, c.toAssets) << c.args[0];
  }
}

}  // namespace
