/*
 * Calls a script function for each point and checks its answer before handing it back as native
 * coordinates.
 */
#include "library/toolbars/macros/ScriptTransformer.h"

#include "library/toolbars/macros/ScriptErrorText.h"
#include "platform/com/ComErrors.h"

#include <cmath>

namespace {
// The automation failure code E_FAIL.
constexpr std::int32_t Failure = std::int32_t(0x80004005);

bool Coordinate(const QJSValue &value, double &coordinate)
{
    // Nothing is converted: the text "5", undefined, NaN and infinity are all refused.
    if (!value.isNumber() || !std::isfinite(value.toNumber()))
        return false;
    coordinate = value.toNumber();
    return true;
}
} // namespace

TScriptTransformer::TScriptTransformer(QJSValue Function) : function(std::move(Function)) {}

std::int32_t TScriptTransformer::Transform(double x, double y, double &resultX, double &resultY)
{
    const QJSValue answer = function.call({x, y});
    if (answer.isError())
        throw EOleSysError(ScriptErrorText(answer));
    const bool array = answer.isArray();
    double newX = 0, newY = 0;
    // Both coordinates go to locals first, so an answer such as {X: 1} fails without changing
    // resultX or resultY.
    if (!Coordinate(answer.property(array ? QStringLiteral("0") : QStringLiteral("X")), newX) ||
        !Coordinate(answer.property(array ? QStringLiteral("1") : QStringLiteral("Y")), newY))
        return Failure;
    resultX = newX;
    resultY = newY;
    return 0;
}
