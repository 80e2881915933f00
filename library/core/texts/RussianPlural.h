#pragma once

#include <cstdint>

// Which of the three Russian forms goes with a count: 0 for 1, 21, 31, ... ("файл"); 1 for
// 2-4, 22-24, ... ("файла"); 2 for 0, 5-20, 25-30, 111-114, ... ("файлов"). Negative counts
// take the form of their magnitude.
int RussianPluralForm(std::int64_t count);
