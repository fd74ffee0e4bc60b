// A loosely typed value: what code and scripts read by name (room flags, shell
// members, store entries).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace stage {

struct Value {
  std::variant<std::monostate, bool, double, std::string> v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(int i) : v(static_cast<double>(i)) {}
  Value(long i) : v(static_cast<double>(i)) {}
  Value(long long i) : v(static_cast<double>(i)) {}
  Value(double d) : v(d) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}

  bool isNone() const { return std::holds_alternative<std::monostate>(v); }
  bool isBool() const { return std::holds_alternative<bool>(v); }
  bool isNumber() const { return std::holds_alternative<double>(v); }
  bool isString() const { return std::holds_alternative<std::string>(v); }

  bool asBool() const;
  double asNumber() const;  // bools count 0/1, unparsable text 0
  std::string asString() const;

  // Text as a script would write it: numbers without a needless ".0".
  std::string str() const;

  bool operator==(const Value& o) const { return v == o.v; }
};

// Number formatting shared by dumps, scripts and screen texts.
std::string formatNumber(double d);

// Compare a value with a script literal: numbers as numbers ("1" equals 1.0),
// booleans against true/false, text against the literal.
bool matchesLiteral(const Value& value, std::string_view literal);

// The number written at the end of a name: "levl13" gives 13, "hit" none.
std::optional<int> trailingNumber(std::string_view name);

}  // namespace stage
