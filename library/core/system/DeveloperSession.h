#pragma once

#include <QByteArray>

// Whether the program runs under a debugger: switches on stricter checks of programming
// errors that ordinary sessions pass over. Computed on the first call, then kept.
bool IsDeveloperSession();

// The rule of the answer: the process status text (as /proc/self/status gives it) names a
// tracer, a "TracerPid:" other than 0.
bool StatusShowsTracer(const QByteArray &processStatus);

// Replaces the kept answer, so that tests can exercise both kinds of session.
void SetDeveloperSession(bool developer);
