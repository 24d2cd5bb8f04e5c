/*
 * Turns a type's runtime name into a short readable one by demangling it, then cutting everything
 * up to the last "::" that lies outside angle brackets and parentheses.
 */
#include "runtime/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tf {

std::string TypeDisplayName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the namespaces (and enclosing classes) of the outermost name: "tf::test::Probe" -> "Probe".
  size_t start = 0;
  int depth = 0;
  // With "tf::Box<tf::Item>" start becomes 4 and the inner "::" is at depth 1, leaving
  // "Box<tf::Item>".
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    char c = name[i];
    if (c == '<' || c == '(') ++depth;
    else if (c == '>' || c == ')') --depth;
    else if (depth == 0 && c == ':' && name[i + 1] == ':') start = i + 2;
  }
  name.erase(0, start);
  return name;
}

} // namespace tf
