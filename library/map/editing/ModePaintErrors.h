#pragma once

class Exception;
class QObject;

// Hands an error raised while painting to the application's error display after the paint has
// ended, never as a box inside it.
void ShowErrorAfterPaint(QObject *sender, const Exception &error);
