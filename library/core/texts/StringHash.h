#pragma once

#include <QString>

// 0 for an empty text; else (length + the sum of the UTF-16 code units) mod Modulus. A
// Modulus of 0 raises Exception.
int HashString(const QString &text, int modulus);
