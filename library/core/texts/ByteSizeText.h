#pragma once

#include <QString>
#include <cstdint>

// A byte count in the largest unit it reaches ("б", "Кб", "Мб", "Гб", "Тб", "Пб" by powers of
// 1024) with Digits decimals and the process-wide decimal separator: (1, 1536) is "1.5 Кб".
QString FormatByteSize(int digits, std::int64_t size);
