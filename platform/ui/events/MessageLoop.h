#pragma once

// The program's message loop: handles the application's events and, whenever none is pending,
// waits through IdleWait, until the application quits (quit(), the last window closing, or
// exit() with its code, which is returned).
int RunMessageLoop();
