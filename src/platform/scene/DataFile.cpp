#include "platform/scene/DataFile.hpp"

#include <cmath>

#include "platform/scene/JsonFile.hpp"

namespace boleia {
namespace {

using nlohmann::json;

// A value that was not what the reader asked for, with where it is.
class DataValueError : public FieldError {
 public:
  DataValueError(std::string where, const std::string& message)
      : FieldError(message), where_(std::move(where)) {}
  const std::string& where() const { return where_; }

 private:
  std::string where_;
};

class JsonDataReader final : public FieldReader {
 public:
  JsonDataReader(const json& value, std::string where) : value_(value), where_(std::move(where)) {}

  bool isNull() const override { return value_.is_null(); }
  double number() const override {
    if (!value_.is_number()) fail("a number");
    return value_.get<double>();
  }
  std::int64_t integer() const override {
    if (value_.is_number_integer()) return value_.get<std::int64_t>();
    if (value_.is_number()) {
      const double v = value_.get<double>();
      if (v == std::floor(v) && std::abs(v) <= 9.0e15) return static_cast<std::int64_t>(v);
    }
    fail("an integer");
  }
  bool boolean() const override {
    if (!value_.is_boolean()) fail("true or false");
    return value_.get<bool>();
  }
  std::string string() const override {
    if (!value_.is_string()) fail("a string");
    return value_.get<std::string>();
  }
  std::size_t size() const override { return value_.is_array() ? value_.size() : 0; }
  void forEach(const std::function<void(const FieldReader&)>& fn) const override {
    if (!value_.is_array()) fail("a list");
    for (std::size_t i = 0; i < value_.size(); ++i) within(JsonFile::pointer(where_, i), value_[i], fn);
  }
  void forEachMember(const std::function<void(std::string_view, const FieldReader&)>& fn) const override {
    if (!value_.is_object()) fail("an object");
    for (auto it = value_.begin(); it != value_.end(); ++it) {
      if (it.key().rfind("//", 0) == 0) continue;
      within(JsonFile::pointer(where_, it.key()), it.value(), [&](const FieldReader& r) { fn(it.key(), r); });
    }
  }
  GameObject* object() const override {
    throw DataValueError(where_, "a data file refers to no scene object");
  }
  std::vector<BindingDecl> bindings() const override {
    throw DataValueError(where_, "a data file has no event bindings");
  }

 private:
  [[noreturn]] void fail(const char* expected) const {
    throw DataValueError(where_,
                         std::string("expected ") + expected + ", found " + JsonFile::kindName(value_));
  }
  // Runs `fn` on a nested value; an error without a place gets the
  // place of the value it was raised for.
  static void within(const std::string& where, const json& value,
                     const std::function<void(const FieldReader&)>& fn) {
    try {
      fn(JsonDataReader(value, where));
    } catch (const DataValueError&) {
      throw;
    } catch (const FieldError& e) {
      throw DataValueError(where, e.what());
    }
  }

  const json& value_;
  std::string where_;
};

}  // namespace

bool DataFile::readText(std::string_view text, const std::string& name,
                        const std::function<void(const FieldReader&)>& read, SceneErrors& errors) {
  const auto value = JsonFile::parse(text, name, errors);
  if (!value) return false;
  try {
    read(JsonDataReader(*value, ""));
  } catch (const DataValueError& e) {
    errors.add(name, e.where(), e.what());
    return false;
  } catch (const FieldError& e) {
    errors.add(name, "", e.what());
    return false;
  }
  return true;
}

bool DataFile::read(const std::filesystem::path& file, const std::function<void(const FieldReader&)>& read,
                    SceneErrors& errors) {
  const auto text = JsonFile::readText(file, errors);
  return text && readText(*text, file.string(), read, errors);
}

}  // namespace boleia
