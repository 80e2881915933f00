#pragma once

#include "library/map/view/ContainerModeHandler.h"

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

// The common base of zooming and panning.
class TContainerModeNavigate : public TContainerModeStandard
{
public:
    using TContainerModeStandard::TContainerModeStandard;
};

class TContainerModeZoomIn : public TContainerModeNavigate
{
public:
    using TContainerModeNavigate::TContainerModeNavigate;
    TContainerMode Mode() const override { return cmZoomIn; }
    QString GetName() override { return QStringLiteral("ContainerModeZoomIn"); }
    TCursor GetCursor(Qt::KeyboardModifiers shift, int x, int y) override;
};

class TContainerModeZoomOut : public TContainerModeNavigate
{
public:
    using TContainerModeNavigate::TContainerModeNavigate;
    TContainerMode Mode() const override { return cmZoomOut; }
    QString GetName() override { return QStringLiteral("ContainerModeZoomOut"); }
    TCursor GetCursor(Qt::KeyboardModifiers shift, int x, int y) override;
};

class TContainerModePan : public TContainerModeNavigate
{
public:
    using TContainerModeNavigate::TContainerModeNavigate;
    TContainerMode Mode() const override { return cmPan; }
    QString GetName() override { return QStringLiteral("ContainerModePan"); }
    TCursor GetCursor(Qt::KeyboardModifiers shift, int x, int y) override;
};

class TContainerModeMeasureDistance : public TContainerModeStandard
{
public:
    using TContainerModeStandard::TContainerModeStandard;
    TContainerMode Mode() const override { return cmMeasureDistance; }
    QString GetName() override { return QStringLiteral("ContainerModeMeasureDistance"); }
    TCursor GetCursor(Qt::KeyboardModifiers, int, int) override { return 125; }
};

class TContainerModeMeasureSquare : public TContainerModeStandard
{
public:
    using TContainerModeStandard::TContainerModeStandard;
    TContainerMode Mode() const override { return cmMeasureSquare; }
    QString GetName() override { return QStringLiteral("ContainerModeMeasureSquare"); }
    TCursor GetCursor(Qt::KeyboardModifiers, int, int) override { return 126; }
};
