/*
 * Turns a caught exception into a single error entry: the phase, the object concerned, the message
 * with its type, then the stack.
 */
#include "runtime/core/guarded_call.h"

#include <string>

#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"

namespace tf {
namespace {

/// " of Enemy on 'tank'", " of 'tank'", or nothing.
std::string Subject(const Object* who) {
  // dynamic_cast of a null pointer gives null, so a null who fails both tests and adds no text.
  if (const auto* c = dynamic_cast<const Component*>(who))
    return " of " + c->Type().name + " on '" + c->gameObject().name() + "'";
  if (const auto* o = dynamic_cast<const GameObject*>(who)) return " of '" + o->name() + "'";
  return "";
}

} // namespace

void ReportCallFailure(const Object* who, std::string_view phase, std::exception_ptr failure) {
  std::string what;
  try {
    // An exception_ptr cannot be read directly; rethrowing it lets the handlers sort it by type.
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    what = std::string(e.what()) + " (" + ExceptionTypeName(e) + ")";
  } catch (...) {
    what = "a non-standard exception";
  }
  std::string line = std::string(phase) + Subject(who) + " failed: " + what;
  std::string trace = CurrentStackTrace(2);
  if (!trace.empty() && trace.back() == '\n') trace.pop_back();
  if (!trace.empty()) line += "\n" + trace;
  // The explicit string_view selects the overload for finished text, so braces in an exception
  // message are not parsed as format fields.
  Log::Error(std::string_view(line));
}

} // namespace tf
