/*
 * Keeps the one animation shared by the whole process in a function-local static, which exists
 * from its first use, even during static initialisation.
 */
#include "library/map/view/ZoomAnimation.h"

namespace {

TZoomAnimation &Installed()
{
    static TZoomAnimation animation;
    return animation;
}

} // namespace

void SetZoomAnimation(TZoomAnimation animation)
{
    Installed() = std::move(animation);
}

const TZoomAnimation &ZoomAnimation()
{
    return Installed();
}
