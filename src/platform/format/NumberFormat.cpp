/*
 * Turns doubles into money, seven-digit and two-decimal texts for one culture. The constructor
 * settles the culture name, derives region and currency from it, and stores an ICU currency format
 * and a few symbols in a block that copies share. Money goes through ICU; the other two forms cut
 * the shortest decimal text into digits, round those digits, and pick them out again by power of
 * ten. The sign and the choice of exponent form wait until after the rounding, because rounding
 * can reach zero or carry into a new leading digit.
 */
#include "platform/format/NumberFormat.hpp"

#include <unicode/bytestream.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/fieldpos.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/core/Services.hpp"

namespace boleia {

namespace {

// A finite, non-zero magnitude as decimal digits: value = d[0].d[1]d[2]... x 10^exp.
// n == 0 means zero.
struct Digits {
  // Room to spare: the shortest text of a double has at most 17 significant digits.
  char d[32];
  int n = 0;
  // Power of ten of d[0]. 1234.5 is held as the digits 12345 with n = 5 and exp = 3.
  int exp = 0;
};

// The shortest digits that read back as `magnitude` (which is finite and >= 0).
Digits shortestDigits(double magnitude) {
  Digits out;
  if (magnitude == 0.0) return out;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  const char* p = buf;
  // Collects the mantissa and steps over the point: "1.2345e+03" gives 12345, and the exponent
  // after the 'e' is read below.
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') out.d[out.n++] = *p;
  if (p < res.ptr) {
    ++p;  // 'e'
    // from_chars takes a minus sign but refuses a plus, so the plus is skipped by hand.
    if (*p == '+') ++p;
    std::from_chars(p, res.ptr, out.exp);
  }
  while (out.n > 1 && out.d[out.n - 1] == '0') --out.n;
  return out;
}

// Keeps the first `keep` digits, rounding half away from zero on the digit
// after them. keep <= 0 rounds at or above the leading digit's place.
void roundDigits(Digits& v, int keep) {
  // With no more digits than asked for there is nothing to round, and d[keep] below would lie past
  // the digits held.
  if (v.n == 0 || keep >= v.n) return;
  // The value is under a tenth of the place rounded to, so it is zero. With keep == 0 the leading
  // digit still decides: 0.005 to hundredths has keep 0 and a '5', and becomes 0.01.
  if (keep < 0) {
    v.n = 0;
    return;
  }
  const bool up = v.d[keep] >= '5';
  v.n = keep;
  if (up) {
    // Carries over trailing nines. 9.995 to hundredths keeps 999 and rounds up; no digit is left
    // to raise, so it becomes a single 1 with exp one higher, which is 10.
    int i = keep - 1;
    while (i >= 0 && v.d[i] == '9') --i;
    if (i < 0) {
      v.d[0] = '1';
      v.n = 1;
      ++v.exp;
    } else {
      // The nines after the raised digit turned into zeros and are dropped: 1.299 to hundredths
      // ends as the digits 13.
      ++v.d[i];
      v.n = i + 1;
    }
  }
  while (v.n > 1 && v.d[v.n - 1] == '0') --v.n;
}

// The digit for the power of ten `power`, '0' outside the digits held.
char digitAt(const Digits& v, int power) {
  // d[0] stands at power exp, so the index grows as the power falls. Powers above exp give a
  // negative index and read as '0', which supplies the leading zeros of 0.05.
  const int i = v.exp - power;
  return i >= 0 && i < v.n ? v.d[i] : '0';
}

std::string toUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// Compares without regard to ASCII case. The given name alone is folded, so the words passed to eq
// must be in capitals.
bool isCOrPosix(std::string_view name) {
  auto eq = [&](std::string_view word) {
    return name.size() == word.size() &&
           std::equal(name.begin(), name.end(), word.begin(),
                      [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b; });
  };
  return eq("C") || eq("POSIX");
}

// The locale ICU should use for a culture name, or a bogus locale.
icu::Locale parseCulture(std::string_view name) {
  // POSIX names carry a code set and a modifier: "pt_BR.UTF-8@euro".
  name = name.substr(0, name.find_first_of(".@"));
  // A default-constructed Locale is ICU's default locale, not an empty one, so the refusals below
  // have to mark it bogus explicitly.
  icu::Locale loc;
  if (name.empty() || isCOrPosix(name)) {
    loc.setToBogus();
    return loc;
  }
  std::string tag(name);
  std::replace(tag.begin(), tag.end(), '_', '-');
  UErrorCode status = U_ZERO_ERROR;
  loc = icu::Locale::forLanguageTag(tag, status);
  // A well-formed tag without a language, such as "und", is refused too.
  if (U_FAILURE(status) || loc.isBogus() || loc.getLanguage()[0] == '\0') loc.setToBogus();
  return loc;
}

// forLanguageTag accepts well-formed tags for languages that do not exist, so the language is
// looked up in ICU's list. The region is not compared here.
bool hasNumberData(const icu::Locale& loc) {
  int32_t count = 0;
  const icu::Locale* available = icu::NumberFormat::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i)
    if (std::strcmp(available[i].getLanguage(), loc.getLanguage()) == 0) return true;
  return false;
}

// The locale with a region filled in from ICU's likely-subtags data, so that a
// bare language ("en") still finds its currency.
icu::Locale withRegion(const icu::Locale& loc) {
  if (loc.getCountry()[0] != '\0') return loc;
  icu::Locale full = loc;
  UErrorCode status = U_ZERO_ERROR;
  full.addLikelySubtags(status);
  return U_SUCCESS(status) ? full : loc;
}

std::string currencyOf(const icu::Locale& loc) {
  // Three letters and the terminator. An empty result tells the callers that the locale has no
  // currency.
  UChar code[4] = {};
  UErrorCode status = U_ZERO_ERROR;
  ucurr_forLocale(loc.getName(), code, 4, &status);
  if (U_FAILURE(status) || code[0] == 0) return {};
  return toUtf8(icu::UnicodeString(code, 3));
}

}  // namespace

struct NumberFormatter::Impl {
  std::string name;
  std::string code;
  std::unique_ptr<icu::NumberFormat> currency;
  std::string decimalSeparator;
  std::string minusSign;
  std::string nan;
  std::string infinity;
};

// The region is filled in for the currency test alone. The tag is made from the locale as given,
// so "en" does not come back with a region or script added.
std::optional<std::string> NumberFormatter::canonicalCultureName(std::string_view name) {
  icu::Locale loc = parseCulture(name);
  if (loc.isBogus() || !hasNumberData(loc) || currencyOf(withRegion(loc)).empty()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  std::string tag = loc.toLanguageTag<std::string>(status);
  if (U_FAILURE(status) || tag.empty()) return std::nullopt;
  return tag;
}

std::string NumberFormatter::cultureNameFromEnvironment(const char* lcAll, const char* lcMonetary,
                                                        const char* lang) {
  for (const char* value : {lcAll, lcMonetary, lang}) {
    if (value == nullptr || *value == '\0') continue;
    // The first one set decides, even when it names C or an unknown culture.
    return canonicalCultureName(value).value_or(std::string(kGameCulture));
  }
  // Reached when all three values are null or empty.
  return std::string(kGameCulture);
}

std::string NumberFormatter::systemCultureName() {
  return cultureNameFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MONETARY"), std::getenv("LANG"));
}

// Throws std::runtime_error when ICU cannot build the currency format or the symbols. An unusable
// name does not throw, since it has already been replaced by the game's culture.
NumberFormatter::NumberFormatter(std::string_view cultureName) {
  auto impl = std::make_shared<Impl>();
  impl->name = cultureName.empty() ? systemCultureName()
                                   : canonicalCultureName(cultureName).value_or(std::string(kGameCulture));
  icu::Locale loc = withRegion(parseCulture(impl->name));
  impl->code = currencyOf(loc);

  UErrorCode status = U_ZERO_ERROR;
  impl->currency.reset(icu::NumberFormat::createCurrencyInstance(loc, status));
  if (U_FAILURE(status) || !impl->currency)
    throw std::runtime_error("no currency format for culture " + impl->name);
  // Both limits are set because a currency brings its own number of decimals, two for many of
  // them.
  impl->currency->setMinimumFractionDigits(0);
  impl->currency->setMaximumFractionDigits(0);
  // ICU rounds half to even by default; money shows half away from zero.
  impl->currency->setRoundingMode(icu::NumberFormat::kRoundHalfUp);

  status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols symbols(loc, status);
  if (U_FAILURE(status)) throw std::runtime_error("no number symbols for culture " + impl->name);
  // The symbols are kept as UTF-8, so the general and two-decimal forms append them without
  // calling ICU.
  impl->decimalSeparator = toUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  impl->minusSign = toUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
  impl->nan = toUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kNaNSymbol));
  impl->infinity = toUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kInfinitySymbol));
  impl_ = std::move(impl);
}

NumberFormatter::~NumberFormatter() = default;
NumberFormatter::NumberFormatter(const NumberFormatter&) = default;
NumberFormatter& NumberFormatter::operator=(const NumberFormatter&) = default;
NumberFormatter::NumberFormatter(NumberFormatter&&) noexcept = default;
NumberFormatter& NumberFormatter::operator=(NumberFormatter&&) noexcept = default;

const std::string& NumberFormatter::cultureName() const {
  return impl_->name;
}
const std::string& NumberFormatter::currencyCode() const {
  return impl_->code;
}

// The bounds that catch near-zero amounts are strict: -0.5 itself goes on to ICU and rounds away
// from zero to -1. NaN fails both comparisons and is left to ICU as well.
void NumberFormatter::currencyInto(double value, std::string& out) const {
  // Amounts that round to zero show as plain zero, not "-R$ 0".
  if (value > -0.5 && value < 0.5) value = 0.0;
  // Short texts fit the string's inline buffer, so this does not allocate.
  icu::UnicodeString text;
  icu::FieldPosition pos(icu::FieldPosition::DONT_CARE);
  impl_->currency->format(value, text, pos);
  // The sink appends to the string, so the old text has to go first.
  out.clear();
  icu::StringByteSink<std::string> sink(&out);
  text.toUTF8(sink);
}

void NumberFormatter::generalInto(double value, std::string& out) const {
  out.clear();
  if (std::isnan(value)) {
    out += impl_->nan;
    return;
  }
  if (std::isinf(value)) {
    if (value < 0) out += impl_->minusSign;
    out += impl_->infinity;
    return;
  }
  Digits v = shortestDigits(std::fabs(value));
  // Rounding comes before the choice of form. 9999999.5 has exp 6, but it carries to a single 1
  // with exp 7 and is written as 1E+07.
  roundDigits(v, 7);
  if (v.n == 0) {
    out += '0';
    return;
  }
  if (value < 0) out += impl_->minusSign;
  if (v.exp >= 7 || v.exp < -4) {
    out += v.d[0];
    if (v.n > 1) {
      out += impl_->decimalSeparator;
      out.append(v.d + 1, v.n - 1);
    }
    out += 'E';
    if (v.exp < 0)
      out += impl_->minusSign;
    else
      out += '+';
    const int e = std::abs(v.exp);
    // The exponent has at least two digits: 7 is written 07, while 100 stays as it is.
    if (e < 10) out += '0';
    char buf[8];
    auto res = std::to_chars(buf, buf + sizeof buf, e);
    out.append(buf, res.ptr);
    return;
  }
  // For 0.00012 exp is -4 and n is 2, so lowest is -5 and the loop below writes 00012 after the
  // separator. For 1200 lowest is 2: no separator follows, and digitAt supplies the two zeros.
  const int lowest = v.exp - (v.n - 1);  // power of ten of the last digit
  for (int p = std::max(v.exp, 0); p >= 0; --p) out += digitAt(v, p);
  if (lowest < 0) {
    out += impl_->decimalSeparator;
    for (int p = -1; p >= lowest; --p) out += digitAt(v, p);
  }
}

void NumberFormatter::fixed2Into(double value, std::string& out) const {
  out.clear();
  if (std::isnan(value)) {
    out += impl_->nan;
    return;
  }
  if (std::isinf(value)) {
    if (value < 0) out += impl_->minusSign;
    out += impl_->infinity;
    return;
  }
  Digits v = shortestDigits(std::fabs(value));
  // exp + 1 digits stand before the point, and two more are kept after it. 1.005 keeps three of
  // the digits 1005; the '5' after them rounds up and gives 1.01.
  roundDigits(v, v.exp + 1 + 2);  // keep down to the hundredths
  // Tested after rounding, so -0.004, which has no digits left, gets no minus sign.
  if (v.n > 0 && value < 0) out += impl_->minusSign;
  for (int p = std::max(v.exp, 0); p >= 0; --p) out += digitAt(v, p);
  out += impl_->decimalSeparator;
  out += digitAt(v, -1);
  out += digitAt(v, -2);
}

std::string NumberFormatter::currency(double value) const {
  std::string out;
  currencyInto(value, out);
  return out;
}

std::string NumberFormatter::general(double value) const {
  std::string out;
  generalInto(value, out);
  return out;
}

std::string NumberFormatter::fixed2(double value) const {
  std::string out;
  fixed2Into(value, out);
  return out;
}

const NumberFormatter& numberFormatter(Services& services) {
  if (const NumberFormatter* f = services.get<NumberFormatter>()) return *f;
  // The default argument is an empty culture name, which makes the constructor read the
  // environment.
  return services.provide(std::make_shared<NumberFormatter>());
}

}  // namespace boleia
