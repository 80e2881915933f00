#pragma once

// Whether the Esc key is held down, as far as the key events that reached the application
// tell (the operation that polls it decides whether events are delivered meanwhile).
bool IsEscapeKeyDown();
// Starts following the Esc key's events (once; needs the application object).
void WatchEscapeKey();
