// The windowing services, one header for each concern: messages and the queue, windows,
// painting, system metrics and colours, input, controls, dialogs, message boxes and the bell,
// menus and accelerators, cursors and icons, the clipboard, the clock.
#pragma once

#include "win/base.h"
#include "win/clipboard.h"
#include "win/controls.h"
#include "win/dialogs.h"
#include "win/icons.h"
#include "win/input.h"
#include "win/menus.h"
#include "win/message_box.h"
#include "win/messages.h"
#include "win/painting.h"
#include "win/rect.h"
#include "win/system_metrics.h"
#include "win/system_time.h"
#include "win/window.h"
