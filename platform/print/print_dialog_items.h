// The ids of the printing dialogs' items, for their resource script, which reads only #define
// lines.
#pragma once

#define PRINT_DIALOG_OK 1
#define PRINT_DIALOG_CANCEL 2
#define PRINT_FILE_NAME 100
#define SETUP_PAPER 200
#define SETUP_PORTRAIT 201
#define SETUP_LANDSCAPE 202
#define SETUP_COPIES 203
#define SETUP_DEVICE 204
