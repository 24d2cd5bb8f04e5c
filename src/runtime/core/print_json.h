#pragma once
// Field values as JSON, for inspection, tools and tests (the one place of runtime/core where field
// printing meets the JSON library):
//
//   nlohmann::json j = PrintJson(Vec3{1, 2, 3});            // [1.0, 2.0, 3.0]
//   nlohmann::json fields = enemy->Type().Print(*enemy);     // every declared field by name
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/field_printer.h"
#include "runtime/core/field_traits.h"

namespace tf {

/// A FieldPrinter that builds one JSON value.
class JsonPrinter final : public FieldPrinter {
public:
  void Null() override { Put(nullptr); }
  void Bool(bool v) override { Put(v); }
  void Integer(int64_t v) override { Put(v); }
  void Unsigned(uint64_t v) override { Put(v); }
  void Number(double v) override { Put(v); }
  void String(std::string_view v) override { Put(std::string(v)); }
  void BeginArray() override { Open(nlohmann::json::array()); }
  void EndArray() override { open_.pop_back(); }
  void BeginObject() override { Open(nlohmann::json::object()); }
  void Key(std::string_view key) override { key_ = std::string(key); }
  void EndObject() override { open_.pop_back(); }

  /// The value printed so far (null before anything was printed).
  nlohmann::json Take() { return std::move(result_); }

private:
  nlohmann::json* Slot() {
    if (open_.empty()) return &result_;
    nlohmann::json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(nullptr);
      return &container.back();
    }
    return &container[key_];
  }
  void Put(nlohmann::json value) { *Slot() = std::move(value); }
  void Open(nlohmann::json container) {
    nlohmann::json* slot = Slot();
    *slot = std::move(container);
    open_.push_back(slot);
  }

  nlohmann::json result_;
  std::vector<nlohmann::json*> open_;  // containers being filled, innermost last
  std::string key_;
};

template <typename T> nlohmann::json PrintJson(const T& value) {
  JsonPrinter printer;
  FieldTraits<T>::Print(value, printer);
  return printer.Take();
}

} // namespace tf
