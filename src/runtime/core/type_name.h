#pragma once
// Readable names of C++ types for messages and data files ("SpriteImage", "BulletLevel"): demangled,
// without the namespaces of the outermost name.
#include <string>
#include <typeinfo>

namespace tf {

std::string TypeDisplayName(const std::type_info& type);

} // namespace tf
