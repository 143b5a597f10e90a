/*
 * Pins the exact text NumberFormatter gives in pt-BR and en-US for its three number styles, and
 * how it picks a culture. The number tests run tables of values through two formatters, each row
 * holding the expected text for both cultures. The culture tests go from normalizing names,
 * through choosing among environment variables, to whole formatters built from the environment or
 * from a name, where an unusable name ends at pt-BR.
 */
#include "platform/format/NumberFormat.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace boleia {
namespace {

// ICU puts a no-break space (U+00A0) between "R$" and the digits.
#define NBSP "\xC2\xA0"

struct Case {
  // Rows that start from a float are widened to double without change, so they carry the float's
  // own rounding error.
  double value;
  const char* ptBR;
  const char* enUS;
};

class NumberFormatTest : public ::testing::Test {
 protected:
  NumberFormatter pt{"pt-BR"};
  NumberFormatter en{"en-US"};
};

TEST_F(NumberFormatTest, CurrencyRoundsHalfAwayFromZeroWithCultureSymbolGroupingAndSign) {
  // Amounts have no decimals. The sign is settled after rounding: -0.6 becomes -1 and keeps it.
  // Grouping also follows the rounded value, so 999.5 becomes 1000 and gains a separator.
  const std::vector<Case> cases = {
      {1234, "R$" NBSP "1.234", "$1,234"},
      {-100, "-R$" NBSP "100", "-$100"},
      {0, "R$" NBSP "0", "$0"},
      {1234.5, "R$" NBSP "1.235", "$1,235"},
      {1234.4, "R$" NBSP "1.234", "$1,234"},
      {0.4, "R$" NBSP "0", "$0"},
      {-0.6, "-R$" NBSP "1", "-$1"},
      // ICU's default would give 2 and -2 here (half to even).
      {2.5, "R$" NBSP "3", "$3"},
      {-2.5, "-R$" NBSP "3", "-$3"},
      {0.5, "R$" NBSP "1", "$1"},
      {-0.5, "-R$" NBSP "1", "-$1"},
      // Rounding to zero drops the sign.
      {-0.4, "R$" NBSP "0", "$0"},
      {-0.0, "R$" NBSP "0", "$0"},
      {999.5, "R$" NBSP "1.000", "$1,000"},
      {1000000, "R$" NBSP "1.000.000", "$1,000,000"},
      {-1234567, "-R$" NBSP "1.234.567", "-$1,234,567"},
      // The balance is a 32-bit float with fractions.
      {double(1234.56f), "R$" NBSP "1.235", "$1,235"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pt.currency(c.value), c.ptBR) << c.value;
    EXPECT_EQ(en.currency(c.value), c.enUS) << c.value;
  }
  EXPECT_EQ(pt.currencyCode(), "BRL");
  EXPECT_EQ(en.currencyCode(), "USD");
}

TEST_F(NumberFormatTest, GeneralKeepsSevenSignificantDigitsWithoutGroupingOrTrailingZeros) {
  const double inf = std::numeric_limits<double>::infinity();
  // The choice between plain and exponent form follows the rounded value. 9999999 has seven digits
  // and stays plain, while 9999999.5 rounds to 10000000 and prints as 1E+07. Seven digits also
  // hide float noise: 0.1f widens to about 0.1000000015 and still prints as 0.1.
  const std::vector<Case> cases = {
      {15000, "15000", "15000"},
      {150000.f, "150000", "150000"},
      {1234567.8, "1234568", "1234568"},
      {1234567, "1234567", "1234567"},
      {9999999, "9999999", "9999999"},
      {0.5, "0,5", "0.5"},
      {-1.5, "-1,5", "-1.5"},
      {123.456, "123,456", "123.456"},
      {2.50, "2,5", "2.5"},
      {1.23456749, "1,234567", "1.234567"},
      {1.2345675, "1,234568", "1.234568"},
      {double(0.1f), "0,1", "0.1"},
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {0.0001, "0,0001", "0.0001"},
      {0.00012345678, "0,0001234568", "0.0001234568"},
      // Exponent form from 10^7 up and from 10^-5 down, two exponent digits at least.
      {12345678, "1,234568E+07", "1.234568E+07"},
      {10000000, "1E+07", "1E+07"},
      {9999999.5, "1E+07", "1E+07"},
      {-12345678, "-1,234568E+07", "-1.234568E+07"},
      {0.00001, "1E-05", "1E-05"},
      {0.000012345678, "1,234568E-05", "1.234568E-05"},
      {1e300, "1E+300", "1E+300"},
      {std::nan(""), "NaN", "NaN"},
      {inf, "∞", "∞"},
      {-inf, "-∞", "-∞"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pt.general(c.value), c.ptBR) << c.value;
    EXPECT_EQ(en.general(c.value), c.enUS) << c.value;
  }
}

TEST_F(NumberFormatTest, Fixed2HasExactlyTwoDecimalsAndNoGrouping) {
  // The double nearest to 2.675 lies just below it, at 2.67499999..., yet 2.68 is expected.
  // Rounding therefore has to start from the short decimal form of the double and not from its
  // stored binary value.
  const std::vector<Case> cases = {
      {3.14159, "3,14", "3.14"},
      {-1.5, "-1,50", "-1.50"},
      {0, "0,00", "0.00"},
      {10, "10,00", "10.00"},
      {1234567.891, "1234567,89", "1234567.89"},
      {0.125, "0,13", "0.13"},
      {-0.125, "-0,13", "-0.13"},
      {0.005, "0,01", "0.01"},
      {2.675, "2,68", "2.68"},
      {999.995, "1000,00", "1000.00"},
      {0.004, "0,00", "0.00"},
      {-0.004, "0,00", "0.00"},
      {1e20, "100000000000000000000,00", "100000000000000000000.00"},
      // A float is formatted at its exact value: 5.495f is 5.49499988...
      {double(5.495f), "5,49", "5.49"},
      {double(0.1f), "0,10", "0.10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pt.fixed2(c.value), c.ptBR) << c.value;
    EXPECT_EQ(en.fixed2(c.value), c.enUS) << c.value;
  }
}

TEST_F(NumberFormatTest, IntoVariantsReplaceTheTextAndReuseTheBuffer) {
  std::string out;
  // 64 bytes are more than any text in this test needs, so no write has a reason to reallocate.
  out.reserve(64);
  // Longer than the results that follow, so leftover characters would show up if a call did not
  // replace the whole text.
  out = "texto anterior bem mais comprido";
  const char* buffer = out.data();

  pt.currencyInto(-100, out);
  EXPECT_EQ(out, "-R$" NBSP "100");
  pt.generalInto(15000, out);
  EXPECT_EQ(out, "15000");
  pt.fixed2Into(3.14159, out);
  EXPECT_EQ(out, "3,14");
  for (int i = 0; i < 100; ++i) pt.currencyInto(i * 1234.5, out);
  // The last pass has i = 99, which gives 122215.5 and rounds up to 122.216 in pt-BR.
  EXPECT_EQ(out, pt.currency(99 * 1234.5));
  // An unchanged address shows that the calls wrote into the caller's buffer and did not move a
  // new string into it.
  EXPECT_EQ(out.data(), buffer);
}

TEST_F(NumberFormatTest, CopiesOutliveTheOriginal) {
  // The optional lets the test destroy the original at a chosen point, while the copy is still in
  // use.
  std::optional<NumberFormatter> original(std::in_place, "en-US");
  NumberFormatter copy = *original;
  original.reset();
  EXPECT_EQ(copy.cultureName(), "en-US");
  EXPECT_EQ(copy.currency(-100), "-$100");
  // Assignment replaces the culture as well, which the decimal comma on the next line shows.
  copy = pt;
  EXPECT_EQ(copy.fixed2(1.5), "1,50");
}

TEST(CultureNameTest, CanonicalNamesAcceptTagsAndPosixNames) {
  struct NameCase {
    const char* name;
    std::optional<std::string> expected;
  };
  // An underscore becomes a hyphen, and an encoding or modifier is cut off, so en_US.utf8@euro
  // gives en-US and C.UTF-8 counts as C. No value means that the name gives no usable culture;
  // this covers the empty name, C and POSIX, malformed names, and well-formed but unknown ones
  // such as xx-YY.
  const std::vector<NameCase> cases = {
      {"pt-BR", "pt-BR"},           {"pt_BR", "pt-BR"},        {"pt_BR.UTF-8", "pt-BR"},
      {"en_US.utf8@euro", "en-US"}, {"de-DE", "de-DE"},        {"en", "en"},
      {"", std::nullopt},           {"C", std::nullopt},       {"c", std::nullopt},
      {"POSIX", std::nullopt},      {"C.UTF-8", std::nullopt}, {"klingon!!", std::nullopt},
      {"xx-YY", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormatter::canonicalCultureName(c.name), c.expected) << c.name;
}

TEST(CultureNameTest, EnvironmentFirstSetVariableDecidesAndCOrPosixGivesPtBR) {
  struct EnvCase {
    const char* lcAll;
    const char* lcMonetary;
    const char* lang;
    const char* expected;
  };
  // The variables rank LC_ALL, LC_MONETARY, LANG, and an empty one counts as unset. With LC_ALL
  // missing, de_DE in LC_MONETARY therefore beats en_US in LANG.
  const std::vector<EnvCase> cases = {
      {nullptr, nullptr, nullptr, "pt-BR"},
      {"", "", "", "pt-BR"},
      {nullptr, nullptr, "C", "pt-BR"},
      {nullptr, nullptr, "C.UTF-8", "pt-BR"},
      {nullptr, nullptr, "POSIX", "pt-BR"},
      {nullptr, nullptr, "en_US.UTF-8", "en-US"},
      {"", "", "en_US.UTF-8", "en-US"},
      {nullptr, "de_DE.UTF-8", "en_US.UTF-8", "de-DE"},
      {"en_GB.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "en-GB"},
      // LC_ALL=C overrides a named LANG, as setlocale would.
      {"C", nullptr, "en_US.UTF-8", "pt-BR"},
      {nullptr, nullptr, "xx_YY.UTF-8", "pt-BR"},
  };
  for (const auto& c : cases) {
    // The values are passed in as arguments, so this test leaves the process environment alone.
    EXPECT_EQ(NumberFormatter::cultureNameFromEnvironment(c.lcAll, c.lcMonetary, c.lang), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMonetary ? c.lcMonetary : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The value is copied into a string because the setenv or unsetenv below may invalidate the
    // pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value means that the variable is to be absent during the scope, which differs from
    // being set to an empty string.
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    // With no saved value the variable did not exist before, so it is removed again and not left
    // empty.
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // A copy would restore the variable a second time, possibly in the middle of another scope.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(CultureNameTest, UnnamedCultureIsTheSystemsAndCFallsBackToPtBR) {
  {
    // LC_ALL outranks the other two, so their values on the machine running the test do not matter
    // here.
    ScopedEnv all("LC_ALL", "C");
    NumberFormatter system;
    EXPECT_EQ(system.cultureName(), "pt-BR");
    EXPECT_EQ(system.currency(1234), "R$" NBSP "1.234");
    EXPECT_EQ(system.general(0.5), "0,5");
  }
  {
    // Each of the three variables is fixed so that the machine's own settings cannot leak in. They
    // must be set before the formatter is built, because the unnamed constructor takes its culture
    // from them.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv monetary("LC_MONETARY", "en_US.UTF-8");
    ScopedEnv lang("LANG", "C.UTF-8");
    NumberFormatter system;
    EXPECT_EQ(system.cultureName(), "en-US");
    EXPECT_EQ(system.currency(-100), "-$100");
  }
}

TEST(CultureNameTest, NamedCultureThatIsNotUsableFallsBackToPtBR) {
  for (const char* name : {"C", "POSIX", "klingon!!", "xx-YY"}) {
    NumberFormatter f(name);
    EXPECT_EQ(f.cultureName(), "pt-BR") << name;
    EXPECT_EQ(f.currency(-100), "-R$" NBSP "100") << name;
  }
  // A bare language finds its currency through its likely region.
  NumberFormatter english("en");
  EXPECT_EQ(english.currencyCode(), "USD");
  EXPECT_EQ(english.currency(1234), "$1,234");
  // The constructor accepts the POSIX form too, not just hyphenated tags.
  NumberFormatter german("de_DE.UTF-8");
  // German puts the symbol after the number. The tie at -1234.5 again rounds away from zero, to
  // -1.235.
  EXPECT_EQ(german.currency(-1234.5), "-1.235" NBSP "€");
  EXPECT_EQ(german.fixed2(-1.5), "-1,50");
}

}  // namespace
}  // namespace boleia
