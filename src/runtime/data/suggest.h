#pragma once
// The tail of an "expected …, got …" message that helps fix a misspelt name: the closest known name
// when one is near, otherwise the known names.
#include <string>
#include <string_view>
#include <vector>

namespace tf {

/// "; did you mean \"maxSpeed\"?", "; known: a, b, c" (at most 12 listed), or "; there are none".
std::string SuggestName(std::string_view got, const std::vector<std::string>& known);

/// "a SpriteImage", "an AudioClip".
std::string WithArticle(std::string_view noun);

} // namespace tf
