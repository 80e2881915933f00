#pragma once

#include "library/map/modes/MeasureSegment.h"
#include "library/map/view/ContainerModeHandler.h"

#include <vector>

// The five standard modes of a map view. Their presentation comes from StandardModeInfo; the
// navigation modes show composite hint cursors whose text changes while the left button is
// held.

// The hint cursors of the view's zoom and pan, idle or while dragging (ssLeft in shift).
TCursor GetZoomInCursor(Qt::KeyboardModifiers shift, Qt::MouseButtons buttons);
TCursor GetZoomOutCursor(Qt::KeyboardModifiers shift, Qt::MouseButtons buttons);
TCursor GetPanCursor(Qt::KeyboardModifiers shift, Qt::MouseButtons buttons);

// A mode with a place in the standard table.
class TContainerModeStandard : public TContainerModeHandler
{
public:
    using TContainerModeHandler::TContainerModeHandler;
    virtual TContainerMode Mode() const = 0;
    void GetInfo(TModeInfo &info) override;
};

// The common base of zooming and panning: the left button runs the mode's drag.
class TContainerModeNavigate : public TContainerModeStandard
{
public:
    using TContainerModeStandard::TContainerModeStandard;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                   bool &handled) override;

protected:
    virtual void Navigate() = 0;
};

// The common base of measuring: the left button runs the point input, and while it runs
// every move reports the measures of the path to the cursor.
class TContainerModeMeasure : public TContainerModeStandard
{
public:
    using TContainerModeStandard::TContainerModeStandard;
    ~TContainerModeMeasure() override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                   bool &handled) override;
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y) override;

protected:
    virtual void Track() = 0;
    virtual void Report(const std::vector<TFlatPoint> &path, const TMeasureSegment &segment) = 0;
};

class TContainerModeZoomIn : public TContainerModeNavigate
{
public:
    using TContainerModeNavigate::TContainerModeNavigate;
    TContainerMode Mode() const override { return cmZoomIn; }
    QString GetName() override { return QStringLiteral("ContainerModeZoomIn"); }
    TCursor GetCursor(Qt::KeyboardModifiers shift, int x, int y) override;

protected:
    void Navigate() override;
};

class TContainerModeZoomOut : public TContainerModeNavigate
{
public:
    using TContainerModeNavigate::TContainerModeNavigate;
    TContainerMode Mode() const override { return cmZoomOut; }
    QString GetName() override { return QStringLiteral("ContainerModeZoomOut"); }
    TCursor GetCursor(Qt::KeyboardModifiers shift, int x, int y) override;

protected:
    void Navigate() override;
};

class TContainerModePan : public TContainerModeNavigate
{
public:
    using TContainerModeNavigate::TContainerModeNavigate;
    TContainerMode Mode() const override { return cmPan; }
    QString GetName() override { return QStringLiteral("ContainerModePan"); }
    TCursor GetCursor(Qt::KeyboardModifiers shift, int x, int y) override;

protected:
    void Navigate() override;
};

class TContainerModeMeasureDistance : public TContainerModeMeasure
{
public:
    using TContainerModeMeasure::TContainerModeMeasure;
    TContainerMode Mode() const override { return cmMeasureDistance; }
    QString GetName() override { return QStringLiteral("ContainerModeMeasureDistance"); }

protected:
    void Track() override;
    void Report(const std::vector<TFlatPoint> &path, const TMeasureSegment &segment) override;
    TCursor GetCursor(Qt::KeyboardModifiers, int, int) override { return 125; }
};

class TContainerModeMeasureSquare : public TContainerModeMeasure
{
public:
    using TContainerModeMeasure::TContainerModeMeasure;
    TContainerMode Mode() const override { return cmMeasureSquare; }
    QString GetName() override { return QStringLiteral("ContainerModeMeasureSquare"); }

protected:
    void Track() override;
    void Report(const std::vector<TFlatPoint> &path, const TMeasureSegment &segment) override;
    TCursor GetCursor(Qt::KeyboardModifiers, int, int) override { return 126; }
};
