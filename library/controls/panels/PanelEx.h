#pragma once

#include "platform/ui/forms/Form.h"
#include "platform/ui/forms/Loadable.h"

#include <QFrame>

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// A panel that manages its own border while AutoBorder is on: with the classic look a single
// sunken border and no bevels.
class TPanelEx : public QFrame, public TLoadable
{
    Q_OBJECT
    Q_PROPERTY(bool AutoBorder READ AutoBorder WRITE SetAutoBorder)
    Q_PROPERTY(int BorderStyle READ BorderStyleValue WRITE SetBorderStyleValue)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(int BevelInner READ BevelInnerValue WRITE SetBevelInnerValue)
    Q_PROPERTY(int BevelOuter READ BevelOuterValue WRITE SetBevelOuterValue)

public:
    explicit TPanelEx(QWidget *parent = nullptr);

    bool AutoBorder() const { return autoBorder; }
    // Turning it on applies the auto border; turning it off keeps the border as it is.
    void SetAutoBorder(bool value);

    TFormBorderStyle BorderStyle() const { return borderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    int BorderWidth() const { return borderWidth; }
    void SetBorderWidth(int value);
    TBevelCut BevelInner() const { return bevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return bevelOuter; }
    void SetBevelOuter(TBevelCut value);

    void Loaded() override;

private:
    void ApplyAutoBorder();
    void UpdateFrame();
    int BorderStyleValue() const { return borderStyle; }
    void SetBorderStyleValue(int value) { SetBorderStyle(TFormBorderStyle(value)); }
    int BevelInnerValue() const { return bevelInner; }
    void SetBevelInnerValue(int value) { SetBevelInner(TBevelCut(value)); }
    int BevelOuterValue() const { return bevelOuter; }
    void SetBevelOuterValue(int value) { SetBevelOuter(TBevelCut(value)); }

    bool autoBorder = true;
    TFormBorderStyle borderStyle = bsNone;
    int borderWidth = 0;
    TBevelCut bevelInner = bvNone;
    TBevelCut bevelOuter = bvRaised;
};
