// The whole platform interface.
#pragma once

#include "win/base.h"
#include "win/commdlg.h"
#include "win/ctl3d.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "win/mmsystem.h"
#include "win/user.h"
#include "win/winsock.h"
