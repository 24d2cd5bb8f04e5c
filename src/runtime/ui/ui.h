#pragma once
// The whole UI toolkit in one include, for game code (docs/ui.md is the reference).
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/panel.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"
#include "runtime/ui/touch_area.h"
#include "runtime/ui/ui_factory.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_system.h"
