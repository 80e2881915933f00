#pragma once

#include "library/controls/drawing/CaptionMarkup.h"

#include <QWidget>

class TCanvas;

// A group box whose caption is drawn with the caption markup: an etched frame whose top line
// runs through the middle of the caption, or at FrameTop when a descendant sets one.
class TGroupPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Style READ StyleValue WRITE SetStyleValue)
    Q_PROPERTY(int TopIndexOffset READ TopIndexOffset WRITE SetTopIndexOffset)
    Q_PROPERTY(int BottomIndexOffset READ BottomIndexOffset WRITE SetBottomIndexOffset)

public:
    explicit TGroupPanel(QWidget *parent = nullptr);

    virtual QString Caption() const { return caption; }
    virtual void SetCaption(const QString &value);
    virtual TTextLabelStyle Style() const { return captionStyle; }
    virtual void SetStyle(TTextLabelStyle value);
    virtual int TopIndexOffset() const { return topIndexOffset; }
    virtual void SetTopIndexOffset(int value);
    virtual int BottomIndexOffset() const { return bottomIndexOffset; }
    virtual void SetBottomIndexOffset(int value);

    // Where the caption is drawn, in the panel's coordinates.
    virtual QRect CaptionRect(TCanvas &canvas) const;
    // The rectangle framed by the etched line.
    QRect FrameRect(TCanvas &canvas) const;

protected:
    // A positive value puts the frame's top line there instead of through the caption.
    int frameTop = 0;

    // True when a child control shows the caption, so the panel does not draw it.
    virtual bool CaptionIsControl() const { return false; }
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int StyleValue() const { return Style(); }
    void SetStyleValue(int value) { SetStyle(TTextLabelStyle(value)); }

    QString caption;
    TTextLabelStyle captionStyle = tlsFormattedEndEllipsis;
    int topIndexOffset = 2;
    int bottomIndexOffset = 2;
};
