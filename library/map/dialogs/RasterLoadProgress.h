#pragma once

#include <QString>
#include <functional>

// The process-wide notification of raster loading progress: kind 0 starts (with a text), 1
// reports the position out of 100, 2 ends. Nothing is told while it is empty.
enum TRasterLoadProgressKind { rlpStart = 0, rlpPosition = 1, rlpFinish = 2 };
extern std::function<void(int kind, int position, const QString &text)> RasterLoadProgressHook;

// Sets the notification to the global progress: a level of 100 steps with the given text or
// "Загрузка растра...", its position, its end.
void InstallRasterLoadProgress();
