#include "player/damage_effect.h"

namespace tf {

TF_REGISTER_COMPONENT(DamageEffect)

void DamageEffect::Apply() {}
void DamageEffect::OnCreate() {}

} // namespace tf
