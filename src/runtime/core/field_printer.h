#pragma once
// The interface through which a field's print operation (FieldTraits<T>::Print) writes its value
// for inspection: a stream of JSON-shaped events. Component and record headers see only this, so
// they need no JSON library; `PrintJson` (print_json.h) turns the events into a JSON value.
#include <cstdint>
#include <string_view>

namespace tf {

class FieldPrinter {
public:
  virtual ~FieldPrinter() = default;

  virtual void Null() = 0;
  virtual void Bool(bool value) = 0;
  virtual void Integer(int64_t value) = 0;
  virtual void Unsigned(uint64_t value) = 0;
  virtual void Number(double value) = 0;
  virtual void String(std::string_view value) = 0;
  /// Elements follow until EndArray.
  virtual void BeginArray() = 0;
  virtual void EndArray() = 0;
  /// Key, value, key, value, … until EndObject.
  virtual void BeginObject() = 0;
  virtual void Key(std::string_view key) = 0;
  virtual void EndObject() = 0;
};

} // namespace tf
