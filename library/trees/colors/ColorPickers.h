#pragma once

#include "library/trees/colors/ColorPanel.h"
#include "library/trees/colors/PickerGeometry.h"

#include <QPointer>

class TColorMultiplier;

// A brightness slider: a vertical ramp of MultiColor from full brightness at the top to black
// at the bottom. It may be linked to a wheel, a field or a cube.
class TColorMultiplier : public TColorPanel
{
    Q_OBJECT
public:
    explicit TColorMultiplier(QWidget *parent = nullptr);

    double Value() const { return value; }
    // Clamped to 0..1; a change fires OnChange.
    void SetValue(double v);
    TColor MultiColor() const { return multiColor; }
    // Takes the colour's brightness as Value (without OnChange) and shows the colour at full
    // brightness.
    void SetMultiColor(TColor color);
    // Sets Value without firing OnChange.
    void SetValueQuietly(double v);
    // While set, a change of the linked cube does not come back as a change of the slider.
    bool Suppress = false;

protected:
    void DrawBuffer() override;
    void DrawMarker(QPainter &painter) override;
    void HandleKey(int key, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    double value = 1;
    TColor multiColor = Colors::clWhite;
};

// A hue strip (ccVerticalBar), a hue and saturation field (ccHorizontalBar) or a colour wheel
// (ccCircle); the field and the wheel take their brightness from a linked slider.
class TColorCircle : public TColorPanel
{
    Q_OBJECT
public:
    explicit TColorCircle(QWidget *parent = nullptr);

    TColorCircleType ColorCircleType() const { return type; }
    void SetColorCircleType(TColorCircleType value);
    int InsideRadius() const { return insideRadius; }
    void SetInsideRadius(int value);
    bool WithControl() const { return withControl; }
    void SetWithControl(bool value);
    bool DecLightness() const { return decLightness; }
    void SetDecLightness(bool value);
    TColorMultiplier *ColorMultiplier() const { return multiplier; }
    void SetColorMultiplier(TColorMultiplier *value);

    TColor GetColor() const { return color; }
    // Stores the colour and places the marker; nothing when unchanged.
    void SetColor(TColor value);
    // Stores the colour without moving the marker.
    void SetPickedColor(TColor value);
    void PlaceMarker(bool MoveMarker);
    // Takes the colour under the marker.
    void PickAtMarker();
    // Moves the marker (relative to the drawing rectangle) and takes the colour there.
    void MoveMarker(QPoint point);
    QPoint Marker() const { return marker; }
    QRect DrawingRect() const { return area; }
    TColorCircleGeometry Geometry() const;

protected:
    void ResizeBuffer() override;
    void DrawBuffer() override;
    TColor GetColorAt(int X, int Y, bool &Valid) const override;
    void DrawMarker(QPainter &painter) override;
    void HandleKey(int key, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void UpdateArea();
    void DrawWheel();

    TColorCircleType type = ccVerticalBar;
    int insideRadius = 0;
    bool withControl = false;
    bool decLightness = false;
    QPointer<TColorMultiplier> multiplier;
    TColor color = Colors::clBlack;
    QRect area;
    QPoint marker;
    TPolarState polar;
};

// The saturation and brightness square of one hue.
class TColorBar : public TColorPanel
{
    Q_OBJECT
public:
    explicit TColorBar(QWidget *parent = nullptr);

    int Hue() const { return hue; }
    // Takes the hue of the colour.
    void SetHue(TColor color);
    int GetSaturation() const;
    int GetBrightness() const;
    // Places the marker from the colour's saturation and brightness (no OnChange).
    void SetColor(TColor color);
    // Moves the marker (relative to the inset area); a change fires OnChange.
    void MoveMarker(QPoint point);
    QPoint Marker() const { return marker; }

protected:
    void ResizeBuffer() override;
    void DrawBuffer() override;
    TColor GetColorAt(int X, int Y, bool &Valid) const override;
    void DrawMarker(QPainter &painter) override;
    void HandleKey(int key, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    TColorBarGeometry Geometry() const { return {width(), height(), hue}; }

    int hue = 0;
    QPoint marker;
    QSize lastSize;
};
