#pragma once
// The tank screens' changes to a label that a screen may lack (a missing one is left alone): new
// text, and a pop of the counter animation on its object.
#include <string>

#include "runtime/core/ref.h"

namespace tf {

class Text;

namespace menu_labels {

void SetText(const Ref<Text>& label, std::string text);
/// Plays the label's CounterUI animation, when its object has one.
void Pop(const Ref<Text>& label);

} // namespace menu_labels
} // namespace tf
