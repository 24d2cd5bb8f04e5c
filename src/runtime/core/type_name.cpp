#include "runtime/core/type_name.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>

namespace tf {

std::string TypeDisplayName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  for (size_t at = name.find("tf::"); at != std::string::npos; at = name.find("tf::", at)) {
    bool startsWord = at == 0 || !(std::isalnum(static_cast<unsigned char>(name[at - 1])) || name[at - 1] == '_');
    if (startsWord) name.erase(at, 4);
    else at += 4;
  }
  return name;
}

} // namespace tf
