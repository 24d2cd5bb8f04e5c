#pragma once
// Treadfire's words and picture on the platform stand-ins: the sponsor card of the rewarded ads
// ("TREADFIRE TANK PARADE", a toy tank rolling along its road) and the review prompt's question.
#include "runtime/services/stand_in_content.h"

namespace tf {

StandInContent TreadfireStandInContent();

} // namespace tf
