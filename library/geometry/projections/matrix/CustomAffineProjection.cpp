/*
 * Maps plane points through a 3 x 3 matrix and back. Unproject gathers the matrix from the
 * elements and offsets on every call, while Project reads the inverse cached in ForwardMatrix. A
 * change to an element or offset therefore reaches Unproject at once but Project only after
 * UpdateForwardMatrix, and the two directions disagree until then.
 */
#include "library/geometry/projections/matrix/CustomAffineProjection.h"

#include "library/core/geometry/DoubleRects.h"

#include <algorithm>
#include <cmath>

namespace {

// (u, v, w) = m (x, y, 1), divided by w unless w is 0 or the quotient is no number.
TModelPoint Transformed(const std::array<double, 9> &m, const TModelPoint &p)
{
    const double u = m[0] * p.X + m[1] * p.Y + m[2];
    const double v = m[3] * p.X + m[4] * p.Y + m[5];
    const double w = m[6] * p.X + m[7] * p.Y + m[8];
    // The all-zero forward matrix of a singular transformation ends here: u, v and w are all 0,
    // and the result is (0, 0) instead of a NaN from 0 / 0.
    if (w == 0)
        return {u, v};
    const double x = u / w, y = v / w;
    // A w very close to 0 can overflow the quotient. The undivided pair is returned then, and it
    // is not checked in turn, so non-finite input can still give non-finite output.
    if (!std::isfinite(x) || !std::isfinite(y))
        return {u, v};
    return {x, y};
}

} // namespace

TCustomAffineProjection::TCustomAffineProjection()
{
    UpdateForwardMatrix();
}

void TCustomAffineProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    // Each result is complete before it is stored, so src and dst may be the same array;
    // ProjectRect relies on this.
    for (int i = 0; i < count; ++i)
        dst[i] = Transformed(ForwardMatrix, src[i]);
}

void TCustomAffineProjection::Unproject(int count, const TModelPoint *src, TModelPoint *dst) const
{
    const std::array<double, 9> m{P11, P12, OffsetX, P21, P22, OffsetY, P31, P32, P33};
    for (int i = 0; i < count; ++i)
        dst[i] = Transformed(m, src[i]);
}

TModelRect TCustomAffineProjection::ProjectRect(const TModelRect &rect) const
{
    const TModelRect source = IsModelRectEmpty(rect) ? DoubleRect(-100, -100, 100, 100) : rect;
    TModelPoint corners[4] = {{source.Left, source.Bottom},
                              {source.Right, source.Bottom},
                              {source.Right, source.Top},
                              {source.Left, source.Top}};
    Project(4, corners, corners);
    // Starting from a real corner instead of zeros keeps the origin from being drawn into the
    // bounds. The minima and maxima are needed since a rotation or mirror can swap sides: with P11
    // = -1 and the rest at their initial values, Left 1 and Right 3 become -1 and -3.
    TModelRect bounds{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
    for (const TModelPoint &corner : corners) {
        bounds.Left = std::min(bounds.Left, corner.X);
        bounds.Right = std::max(bounds.Right, corner.X);
        bounds.Bottom = std::min(bounds.Bottom, corner.Y);
        bounds.Top = std::max(bounds.Top, corner.Y);
    }
    return bounds;
}

double TCustomAffineProjection::GetScale() const
{
    // The absolute value keeps a mirror matrix (P11 P22 < 0) from failing both roots.
    const double product = P11 * P22;
    // For P11 = 4, P22 = -1 and P33 = 1 the product is -4 and the scale 2.
    return std::sqrt(std::abs(P33 == 0 ? product : product / P33));
}

double TCustomAffineProjection::GetMeridianScale(const TModelPoint &) const
{
    return GetScale();
}

double TCustomAffineProjection::GetParallelScale(const TModelPoint &) const
{
    return GetScale();
}

void TCustomAffineProjection::UpdateForwardMatrix()
{
    const double p13 = OffsetX, p23 = OffsetY;
    // The determinant is expanded along the first row, with the offsets as the third column.
    const double det = P11 * (P22 * P33 - p23 * P32) - P12 * (P21 * P33 - p23 * P31) +
                       p13 * (P21 * P32 - P22 * P31);
    // These are the cofactors already transposed, in row order, so dividing by the determinant
    // gives the inverse directly.
    const std::array<double, 9> adjugate{
        P22 * P33 - p23 * P32,    -(P12 * P33 - p13 * P32), P12 * p23 - p13 * P22,
        -(P21 * P33 - p23 * P31), P11 * P33 - p13 * P31,    -(P11 * p23 - p13 * P21),
        P21 * P32 - P22 * P31,    -(P11 * P32 - P12 * P31), P11 * P22 - P12 * P21};
    ForwardMatrix.fill(0);
    // A singular matrix maps every point to (0, 0), as the maps made with it expect.
    if (det == 0 || !std::isfinite(det))
        return;
    // The quotients go to a local array first: if one overflows, the function leaves with
    // ForwardMatrix still all zero, never partly filled. For P11 = P22 = 2, P33 = 1, OffsetX = 10
    // and the rest 0, the determinant is 4 and the first row becomes 0.5, 0, -5, which takes x =
    // 10 back to 0.
    std::array<double, 9> inverse;
    for (size_t i = 0; i < inverse.size(); ++i) {
        inverse[i] = adjugate[i] / det;
        if (!std::isfinite(inverse[i]))
            return;
    }
    ForwardMatrix = inverse;
}

void TCustomAffineProjection::GetInfo(TProjectionInfo &info)
{
    info = {
        QStringLiteral("Общее преобразование"),
        QStringLiteral("Общее афинное преобразование по матрице 3x3. В частных случаях возможны "
                       "масштабирование, поворот, наклон, зеркальное отображение."),
        1491};
}

bool TCustomAffineProjection::HasPreview()
{
    return true;
}

QString TCustomAffineProjection::GetKindCaption()
{
    return QStringLiteral("афинное преобразование");
}

QString TCustomAffineProjection::GetClassCaption()
{
    return QStringLiteral("общая");
}

QString TCustomAffineProjection::GetTypeCaption()
{
    return QStringLiteral("произвольная");
}

bool TCustomAffineProjection::IsGeographic()
{
    return false;
}

std::uint8_t TCustomAffineProjection::GetOutputUnit(std::uint8_t)
{
    return 0;
}
