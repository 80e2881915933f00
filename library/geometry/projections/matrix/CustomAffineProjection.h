#pragma once

#include "library/geometry/projections/Projection.h"

#include <array>

// A projective transformation of the plane by the 3 x 3 matrix
// M = [[P11, P12, OffsetX], [P21, P22, OffsetY], [P31, P32, P33]]: Unproject applies M, Project
// its inverse. Both sides are plane coordinates in the same unit.
class TCustomAffineProjection : public TProjection
{
public:
    TCustomAffineProjection();

    double P11 = 1, P12 = 0, P21 = 0, P22 = 1, P31 = 0, P32 = 0, P33 = 1;
    // The inverse of M in row order; all zero when M is singular.
    std::array<double, 9> ForwardMatrix{};

    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;
    void Unproject(int count, const TModelPoint *src, TModelPoint *dst) const override;
    // An empty rectangle stands for the square -100..100; the bounds of the four corners.
    TModelRect ProjectRect(const TModelRect &rect) const override;
    // sqrt|P11 P22 / P33|, or sqrt|P11 P22| when P33 is 0.
    double GetScale() const override;
    double GetMeridianScale(const TModelPoint &point) const override;
    double GetParallelScale(const TModelPoint &point) const override;

    // Recomputes ForwardMatrix from the elements; call after changing any of them.
    void UpdateForwardMatrix();

    // The seven elements (the offsets are not written), and the world map as the preview.
    void SaveToPropertyStream(TPropertyStream &stream) const override;
    void LoadFromPropertyStream(TPropertyStream &stream) override;
    void DrawPreview(TCanvas &canvas, const TRect &rect) const override;
    // Records the edited value as the new default, stores it in its element (the nine matrix
    // rows or the offsets) and recomputes the forward matrix.
    void ApplyProperty(TProperty *Property) override;

    static void GetInfo(TProjectionInfo &info);
    static bool HasPreview();
    static QString GetKindCaption();
    static QString GetClassCaption();
    static QString GetTypeCaption();
    static bool IsGeographic();
    static std::uint8_t GetOutputUnit(std::uint8_t inputUnit);
};
