// The affine transformation's parameters in property streams.
#include "library/geometry/transform/AffineTransformation.h"

#include "library/core/streams/PropertyHelpers.h"

void TAffineTransformation::SaveToPropertyStream(TPropertyStream &stream) const
{
    // The last argument is the value for which the key is skipped; it must equal the default in
    // LoadFromPropertyStream, or a skipped parameter would come back changed.
    WritePropertyFloat(stream, QStringLiteral("Rotation"), rotation, 0);
    WritePropertyFloat(stream, QStringLiteral("AxesAngle"), axesAngle, 0);
    WritePropertyFloat(stream, QStringLiteral("OffsetX"), offsetX, 0);
    WritePropertyFloat(stream, QStringLiteral("OffsetY"), offsetY, 0);
    WritePropertyFloat(stream, QStringLiteral("RatioXY"), ratioXY, 1);
    WritePropertyFloat(stream, QStringLiteral("Scale"), scale, 1);
    WritePropertyFloat(stream, QStringLiteral("CenterX"), center.X, 0);
    WritePropertyFloat(stream, QStringLiteral("CenterY"), center.Y, 0);
}

void TAffineTransformation::LoadFromPropertyStream(TPropertyStream &stream)
{
    // A missing key resets its parameter to the default instead of keeping the present value.
    SetRotation(stream.ReadFloat(QStringLiteral("Rotation"), 0));
    SetAxesAngle(stream.ReadFloat(QStringLiteral("AxesAngle"), 0));
    SetOffsetX(stream.ReadFloat(QStringLiteral("OffsetX"), 0));
    SetOffsetY(stream.ReadFloat(QStringLiteral("OffsetY"), 0));
    SetRatioXY(stream.ReadFloat(QStringLiteral("RatioXY"), 1));
    SetScale(stream.ReadFloat(QStringLiteral("Scale"), 1));
    // The matrix now holds the loaded parameters, and a centre that really moves rewrites them
    // from it: a stored scale of −2 with rotation 0 becomes 2 with rotation π.
    SetCenter({stream.ReadFloat(QStringLiteral("CenterX"), 0), center.Y});
    SetCenter({center.X, stream.ReadFloat(QStringLiteral("CenterY"), 0)});
}
