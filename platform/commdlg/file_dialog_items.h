// The ids of the file dialog's items for its resource script, which reads only #define lines;
// the same numbers as the names in win/commdlg.h (checked where the dialog is run).
#pragma once

#define FILE_DIALOG_READ_ONLY 0x0410
#define FILE_DIALOG_TYPES 0x0470
#define FILE_DIALOG_NAME 0x0480
#define FILE_DIALOG_FILES 0x0460
#define FILE_DIALOG_FOLDERS 0x0461
#define FILE_DIALOG_FOLDER 0x0440
#define FILE_DIALOG_TYPES_LABEL 0x0441
#define FILE_DIALOG_NAME_LABEL 0x0442
#define FILE_DIALOG_OK 1
#define FILE_DIALOG_CANCEL 2
