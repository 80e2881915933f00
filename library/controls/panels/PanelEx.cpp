/*
 * Turns border properties modelled on style, width and bevels into a QFrame's frame style, line
 * width and margins. Each setter stores its value and calls UpdateFrame, which works out the whole
 * frame anew. The setters work with AutoBorder on as well, but their values last only until the
 * automatic border is next applied.
 */
#include "library/controls/panels/PanelEx.h"

TPanelEx::TPanelEx(QWidget *parent) : QFrame(parent)
{
    ApplyAutoBorder();
}

void TPanelEx::SetAutoBorder(bool value)
{
    if (autoBorder == value)
        return;
    autoBorder = value;
    if (autoBorder)
        ApplyAutoBorder();
}

void TPanelEx::SetBorderStyle(TFormBorderStyle value)
{
    borderStyle = value;
    UpdateFrame();
}

void TPanelEx::SetBorderWidth(int value)
{
    borderWidth = value;
    UpdateFrame();
}

void TPanelEx::SetBevelInner(TBevelCut value)
{
    bevelInner = value;
    UpdateFrame();
}

void TPanelEx::SetBevelOuter(TBevelCut value)
{
    bevelOuter = value;
    UpdateFrame();
}

// Border values read from the form may have replaced the automatic ones, so they are set again
// once loading ends.
void TPanelEx::Loaded()
{
    if (autoBorder)
        ApplyAutoBorder();
}

// Visual themes are off, so the auto border is the classic one.
void TPanelEx::ApplyAutoBorder()
{
    // The fields are written directly, so the frame is worked out once and not after each value.
    bevelInner = bvNone;
    bevelOuter = bvNone;
    borderStyle = bsSingle;
    borderWidth = 0;
    UpdateFrame();
}

// A single border is a sunken edge; otherwise the outer bevel decides.
void TPanelEx::UpdateFrame()
{
    if (borderStyle == bsSingle) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    } else if (bevelOuter == bvRaised || bevelOuter == bvLowered) {
        setFrameStyle(QFrame::Panel | (bevelOuter == bvRaised ? QFrame::Raised : QFrame::Sunken));
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    // The border width is empty space inside the panel and applies with or without a visible
    // frame.
    setContentsMargins(borderWidth, borderWidth, borderWidth, borderWidth);
}
