#pragma once
// Number texts in the player's culture.
//
// Three forms are used by the game:
//  - currency: the money display, "{0:C0}" - rounded to whole units, with the
//    culture's currency symbol, digit grouping and negative pattern
//    (pt-BR: "R$ 1.234", "-R$ 100"; the gap after "R$" is a no-break space,
//    U+00A0, as the culture data has it).
//  - general: the truck price label, "G7" - at most seven significant digits,
//    no group separator, no trailing zeros, exponent form ("1,234568E+07")
//    when the decimal exponent is 7 or more or -5 or less ("1E-05").
//  - two-decimal: the fuel texts, "F2" - fixed point, exactly two decimals,
//    no group separators.
//
// All three round half away from zero (0.5 -> 1, -2.5 -> -3, 0.125 -> 0.13),
// working on the shortest decimal text that reads back as the same double, so
// a value set as 1.005 rounds like the decimal 1.005 does. A value that rounds
// to zero shows without a minus sign ("R$ 0", "0,00").
//
// A NumberFormatter is an immutable value: the engine makes one at start for
// the culture chosen on the command line (or the system's) and hands it out.
// Copies share their ICU objects. Formatting is meant for the main thread; make
// a copy for use on another thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace boleia {

class NumberFormatter {
 public:
  // The game's own culture, used when the system names none.
  static constexpr std::string_view kGameCulture = "pt-BR";

  // `cultureName` takes BCP 47 ("pt-BR") or POSIX ("pt_BR.UTF-8") names.
  // Empty means the system's culture (see systemCultureName()). A name that is
  // C/POSIX, malformed, or a culture without number and currency data gives
  // pt-BR; check it first with canonicalCultureName() to warn the player.
  explicit NumberFormatter(std::string_view cultureName = {});
  ~NumberFormatter();
  NumberFormatter(const NumberFormatter&);
  NumberFormatter& operator=(const NumberFormatter&);
  NumberFormatter(NumberFormatter&&) noexcept;
  NumberFormatter& operator=(NumberFormatter&&) noexcept;

  // The culture in use as a BCP 47 tag, e.g. "pt-BR".
  const std::string& cultureName() const;
  // ISO 4217 code of the culture's currency, e.g. "BRL".
  const std::string& currencyCode() const;

  std::string currency(double value) const;
  std::string general(double value) const;
  std::string fixed2(double value) const;

  // The same forms written into `out`, replacing its content and reusing its
  // capacity, for texts that are rebuilt every frame.
  void currencyInto(double value, std::string& out) const;
  void generalInto(double value, std::string& out) const;
  void fixed2Into(double value, std::string& out) const;

  // The BCP 47 tag for a culture name if it names a culture with number and
  // currency data ("pt_BR.UTF-8" -> "pt-BR", "en" -> "en"); nullopt for empty,
  // C, POSIX, malformed and unknown names.
  static std::optional<std::string> canonicalCultureName(std::string_view name);

  // The culture the system names for money: the first non-empty of LC_ALL,
  // LC_MONETARY and LANG decides, as the C library's setlocale does; when that
  // is C/POSIX, unset or unknown, the game's own culture (pt-BR).
  static std::string systemCultureName();
  // The same rule on given values (null or empty means unset).
  static std::string cultureNameFromEnvironment(const char* lcAll, const char* lcMonetary, const char* lang);

 private:
  struct Impl;
  std::shared_ptr<const Impl> impl_;
};

class Services;

// The engine's formatter (the runner provides one for --culture); when none
// was provided, one for the system's culture is provided now.
const NumberFormatter& numberFormatter(Services& services);

}  // namespace boleia
