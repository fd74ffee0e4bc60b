/*
 * Turns a Value, which holds nothing, a bool, a number or text, into the kind the caller wants,
 * and compares it with written literals. Conversions fall back to a default and do not report
 * failure.
 */
#include "stage/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace stage {

bool Value::asBool() const {
  if (auto b = std::get_if<bool>(&v)) return *b;
  if (auto d = std::get_if<double>(&v)) return *d != 0;
  // Only emptiness counts for text, so "0" and "false" are both true.
  if (auto s = std::get_if<std::string>(&v)) return !s->empty();
  return false;
}

double Value::asNumber() const {
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto s = std::get_if<std::string>(&v)) {
    char* end = nullptr;
    double d = std::strtod(s->c_str(), &end);
    // The whole text must be a number: "12px" and "" give 0.
    if (end && end != s->c_str() && *end == '\0') return d;
  }
  return 0;
}

std::string Value::asString() const {
  if (auto s = std::get_if<std::string>(&v)) return *s;
  return str();
}

std::string formatNumber(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // Keeps whole numbers free of exponents: 1000000 would come out as 1e+06 from the loop below.
  if (d == std::floor(d) && std::fabs(d) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", d);
    return buf;
  }
  char buf[64];
  // Shortest text that reads back to the same double.
  for (int prec = 1; prec <= 17; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, d);
    if (std::strtod(buf, nullptr) == d) break;
  }
  return buf;
}

std::string Value::str() const {
  if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto d = std::get_if<double>(&v)) return formatNumber(*d);
  if (auto s = std::get_if<std::string>(&v)) return *s;
  return "none";
}

bool matchesLiteral(const Value& value, std::string_view literal) {
  std::string lit(literal);
  if (value.isNone()) return lit == "none" || lit == "absent";
  if (value.isBool()) return lit == (value.asBool() ? "true" : "false");
  if (value.isNumber()) {
    char* end = nullptr;
    double d = std::strtod(lit.c_str(), &end);
    if (end == lit.c_str() || *end != '\0') return false;
    double have = value.asNumber();
    // Equality is tried first because infinity minus infinity is NaN. The tolerance grows with the
    // literal: 0.001 for 1000000.
    return have == d || std::fabs(have - d) <= 1e-9 * std::max(1.0, std::fabs(d));
  }
  return value.asString() == lit;
}

std::optional<int> trailingNumber(std::string_view name) {
  size_t i = name.size();
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
  // "level12" goes on to give 12; "level" has no digits and stops here.
  if (i == name.size()) return std::nullopt;
  int n = 0;
  auto digits = name.substr(i);
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Digits too large for an int count as no number.
  if (ec != std::errc()) return std::nullopt;
  return n;
}

}  // namespace stage
