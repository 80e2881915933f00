#pragma once

#include "library/trees/colors/ColorPanel.h"
#include "library/trees/colors/CubeGeometry.h"

#include <QPointer>

class TColorMultiplier;

// The colour cube with its three channel handles; a brightness slider may be linked.
class TColorCube : public TColorPanel
{
    Q_OBJECT
public:
    explicit TColorCube(QWidget *parent = nullptr);

    bool Decremental() const { return decremental; }
    void SetDecremental(bool value);
    TColorMultiplier *ColorMultiplier() const { return multiplier; }
    void SetColorMultiplier(TColorMultiplier *value) { multiplier = value; }

    TColor GetColor() const { return color; }
    // A change stores the colour and its direction and fires OnChange.
    void SetColor(TColor value);
    // The colour := its direction x the slider's value.
    void ApplyMultiplier();
    QPoint GetRedHandle() const { return Geometry().RedHandle(color); }
    QPoint GetGreenHandle() const { return Geometry().GreenHandle(color); }
    QPoint GetBlueHandle() const { return Geometry().BlueHandle(color); }
    int HandleAt(int X, int Y) const { return Geometry().HandleAt(color, X, Y); }
    TColorCubeGeometry Geometry() const { return {width(), height(), decremental}; }
    // The colour's channels divided by the largest, all 0 for black.
    const double *Direction() const { return direction; }

protected:
    void DrawBuffer() override;
    TColor GetColorAt(int X, int Y, bool &Valid) const override;
    void DrawMarker(QPainter &painter) override;
    void HandleKey(int key, Qt::KeyboardModifiers modifiers) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void DragTo(QPoint point);
    void DrawOverlay(QImage &image) const;

    bool decremental = false;
    QPointer<TColorMultiplier> multiplier;
    TColor color = Colors::clBlack;
    double direction[3] = {0, 0, 0};
    int draggedHandle = -1;
};
