// The ids the editor's resources and its code share.
#pragma once

#define IDI_NOTEPAD 1002
#define IDM_NOTEPAD 3000
#define IDA_NOTEPAD 3001

#define IDM_OPEN 3100
#define IDM_SAVE 3101
#define IDM_SAVE_AS 3102
#define IDM_RELOAD 3103
#define IDM_EXIT 3104
