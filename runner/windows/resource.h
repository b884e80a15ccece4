#pragma once

// The window-class icon of the executable.
#define IDI_APP_ICON 101
