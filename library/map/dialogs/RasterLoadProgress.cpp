/*
 * Links raster loading to the global progress display through one replaceable hook, which turns
 * start, position and finish into progress calls.
 */
#include "library/map/dialogs/RasterLoadProgress.h"

#include "library/core/progress/Progress.h"

// Empty until installed; callers must test it first, since calling an empty std::function throws.
std::function<void(int kind, int position, const QString &text)> RasterLoadProgressHook;

void InstallRasterLoadProgress()
{
    RasterLoadProgressHook = [](int kind, int position, const QString &text) {
        switch (kind) {
        case rlpStart:
            BeginProgress(100, text.isEmpty() ? QStringLiteral("Загрузка растра...") : text, 0);
            break;
        case rlpPosition:
            SetProgress(position);
            break;
        case rlpFinish:
            EndProgress();
            break;
        // Unknown kinds are ignored.
        default:
            break;
        }
    };
}
