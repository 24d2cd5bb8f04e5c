#pragma once
// How each field type is copied when an object is cloned and printed for inspection. One
// specialization of `FieldTraits<T>` per value type; the generic one copies by assignment and
// prints nothing useful. Loading from data files extends the same traits (runtime/data).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/clone_map.h"
#include "runtime/core/ref.h"
#include "runtime/math/color.h"
#include "runtime/math/quat.h"
#include "runtime/math/vec.h"

namespace tf {

template <typename T> struct FieldTraits {
  static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
  static nlohmann::json Print(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
      return value;
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<std::underlying_type_t<T>>(value);
    } else {
      return "<value>";
    }
  }
};

template <typename T> struct FieldTraits<Ref<T>> {
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
    to = Ref<T>::FromId(map.Remap(from.Id()));
  }
  static nlohmann::json Print(const Ref<T>& value) {
    if (value.Id().IsNull()) return nullptr;
    return value ? nlohmann::json{{"ref", value.Id().index}} : nlohmann::json("<destroyed>");
  }
};

template <typename T> struct FieldTraits<std::vector<T>> {
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) FieldTraits<T>::Copy(from[i], to[i], map);
  }
  static nlohmann::json Print(const std::vector<T>& value) {
    nlohmann::json out = nlohmann::json::array();
    for (const T& v : value) out.push_back(FieldTraits<T>::Print(v));
    return out;
  }
};

/// Shared records: a clone shares the same record (never copies it).
template <typename T> struct FieldTraits<std::shared_ptr<T>> {
  static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CloneMap&) { to = from; }
  static nlohmann::json Print(const std::shared_ptr<T>& value) {
    if (!value) return nullptr;
    return "<shared record>";
  }
};

template <> struct FieldTraits<Vec2> {
  static void Copy(const Vec2& f, Vec2& t, const CloneMap&) { t = f; }
  static nlohmann::json Print(const Vec2& v) { return {v.x, v.y}; }
};
template <> struct FieldTraits<Vec3> {
  static void Copy(const Vec3& f, Vec3& t, const CloneMap&) { t = f; }
  static nlohmann::json Print(const Vec3& v) { return {v.x, v.y, v.z}; }
};
template <> struct FieldTraits<Quat> {
  static void Copy(const Quat& f, Quat& t, const CloneMap&) { t = f; }
  static nlohmann::json Print(const Quat& q) { Vec3 e = q.EulerAngles(); return {e.x, e.y, e.z}; }
};
template <> struct FieldTraits<Color> {
  static void Copy(const Color& f, Color& t, const CloneMap&) { t = f; }
  static nlohmann::json Print(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

} // namespace tf
