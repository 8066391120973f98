// Resource ids shared by the resource script and the program. Read by the resource compiler as
// well as by C++, so only #define lines belong here.
#pragma once

// Dialog templates.
#define IDD_QUIT_CONFIRMATION 5001
#define IDD_ABOUT 5002
#define IDD_MESSAGE 5003
#define IDD_INPUT 5004
#define IDD_PRINT_ABORT 5006
#define IDD_ANALOG_SELECT 8003
#define IDD_HISTORY_SELECT 8004
#define IDD_AVAILABILITY 8005
#define IDD_ANALOG_METER 8008
#define IDD_STATUS 8009

// Icons.
#define IDI_PROGRAM 1002
#define IDI_QUESTION_MARK 1003

// Items every dialog shares: the first of the sunken panels (1000, 1001, ... in a row), the
// buttons that confirm and refuse, the message text and the input field.
#define IDC_FIRST_PANEL 1000
#define IDC_CONFIRM_OK 1
#define IDC_REFUSE_CANCEL 2
#define IDC_CONFIRM_YES 6
#define IDC_REFUSE_NO 7
#define IDC_CONFIRM_DONE 999
#define IDC_MESSAGE_TEXT 201
#define IDC_INPUT_TEXT 202

// The status panel.
#define IDC_STATUS_EXIT 201
#define IDC_STATUS_PRINT 202
#define IDC_STATUS_ANALOG 204
#define IDC_STATUS_HISTORY 205
#define IDC_STATUS_SPECIAL 206
#define IDC_STATUS_DATE 2000
#define IDC_STATUS_TIME 2001
#define IDC_STATUS_TEMPERATURE 2002
#define IDC_STATUS_POWER 2003
#define IDC_STATUS_INJ1 2004
#define IDC_STATUS_IP2 2005
#define IDC_STATUS_NA 2006
#define IDC_STATUS_INJ2 2007
#define IDC_STATUS_TARGETS 2008
#define IDC_STATUS_FIRST_LINE 2009
#define IDC_STATUS_LAST_LINE 2015
#define IDC_STATUS_CURRENT_UNIT 2016
#define IDC_STATUS_TEMPERATURE_UNIT 2017

// The About box's first version line.
#define IDC_ABOUT_VERSION 8012

// The print-abort dialog's document name.
#define IDC_PRINT_DOCUMENT 204

// The selection dialogs: beamlines, ranges, time spans.
#define IDC_SELECT_FIRST_BEAMLINE 2050
#define IDC_SELECT_FIRST_RANGE 2060
#define IDC_SELECT_FIRST_SPAN 2070

// The analog meter control.
#define IDC_METER 3000

// The availability statistics.
#define IDC_STATISTICS_EXIT 1
#define IDC_STATISTICS_PRINT 202
#define IDC_STATISTICS_MESSAGES 203
#define IDC_STATISTICS_UPTIME 3000
#define IDC_STATISTICS_DATE 3001
#define IDC_STATISTICS_TIME 3002
#define IDC_STATISTICS_FIRST_AVAILABILITY 3010
#define IDC_STATISTICS_FIRST_DROPOUTS 3020
