#pragma once

// Whether the program runs under a debugger: switches on stricter checks of programming
// errors that ordinary sessions pass over. Computed on the first call, then kept.
bool IsDeveloperSession();

// Replaces the kept answer, so that tests can exercise both kinds of session.
void SetDeveloperSession(bool developer);
