// Numeric build settings: a value is used only when it is a finite number
// within its range; anything else gives the default and a problem line.

#include <gtest/gtest.h>

#include "platform/core/BuildSettings.hpp"

namespace boleia {
namespace {

TEST(BuildSettingsTest, NumericSettingsOutsideTheirRangesGiveTheirDefaults) {
  struct Case {
    const char* json;
    double want;
    // Matched as a substring of the reported line, so a case may give just the fragment that
    // matters to it.
    const char* problem;  // "" for none
  };
  // The default is 2. Both ends, 0 and 60, count as inside the range, and a missing key gives 2
  // with no problem line, unlike a value that is present but unusable.
  const Case cases[] = {
      {R"({"prefsAutoSaveSeconds": 5})", 5, ""},
      {R"({"prefsAutoSaveSeconds": 0})", 0, ""},
      {R"({"prefsAutoSaveSeconds": 60})", 60, ""},
      {R"({})", 2, ""},
      {R"({"prefsAutoSaveSeconds": 1e300})", 2,
       "setting 'prefsAutoSaveSeconds' is 1e+300, outside its range 0 to 60 s"},
      {R"({"prefsAutoSaveSeconds": -0.5})", 2, "setting 'prefsAutoSaveSeconds' is -0.5, outside its range"},
      {R"({"prefsAutoSaveSeconds": "soon"})", 2,
       "setting 'prefsAutoSaveSeconds' is soon, not a number (its range is 0 to 60 s)"},
      {R"({"prefsAutoSaveSeconds": "3x"})", 2, "not a number"},
      {R"({"prefsAutoSaveSeconds": true})", 2, "not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto s = BuildSettings::fromJsonText(c.json);
    // Exact comparison works here because every expected value is a whole number, which a double
    // holds exactly.
    EXPECT_EQ(s.number("prefsAutoSaveSeconds"), c.want);
    const auto problems = s.rangeProblems();
    if (*c.problem == '\0') {
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      // ASSERT rather than EXPECT: it leaves the test before problems[0] could be read from an
      // empty list.
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
  }
}

TEST(BuildSettingsTest, EveryNumericSettingsDefaultLiesInItsRange) {
  for (const auto& s : BuildSettings::numericSettings()) {
    SCOPED_TRACE(std::string(s.key));
    EXPECT_LE(s.min, s.fallback);
    EXPECT_LE(s.fallback, s.max);
    // Settings built from no JSON hold no values, so each key reads as its fallback.
    EXPECT_EQ(BuildSettings().number(s.key), s.fallback);
  }
  // An unknown key throws instead of giving a default.
  EXPECT_THROW((void)BuildSettings().number("noSuchSetting"), std::logic_error);
}

}  // namespace
}  // namespace boleia
