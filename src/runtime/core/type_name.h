#pragma once
// Readable names of C++ types for messages ("Sprite", "BulletLevel"): demangled, without the
// engine's namespace.
#include <string>
#include <typeinfo>

namespace tf {

std::string TypeDisplayName(const std::type_info& type);

} // namespace tf
