#pragma once

#include "platform/ui/forms/Form.h"

#include <QLabel>
#include <QToolButton>

// The small controls of the drop-down panes. None of them takes the focus, and each swallows
// the release of the right mouse button (no context menu; the pane stays open).

// A caption that reports a left click through OnClick.
class TPopupLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TPopupLabel(QWidget *parent = nullptr);

    TNotifyEvent OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};

// A flat button of a pane; its Tag is the value it stands for.
class TPopupSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TPopupSpeedButton(QWidget *parent = nullptr);

    int Tag = 0;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};

// The calendar's arrow buttons: kind 0 previous month, 1 next month, 2 previous year, 3 next
// year; they paint themselves as a left (0, 2) or right (1, 3) scroll arrow.
class TDateSpeedButton : public TPopupSpeedButton
{
    Q_OBJECT
public:
    TDateSpeedButton(int kind, QWidget *parent = nullptr);

    int Kind() const { return kind; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int kind;
};

// A raised edge around the rectangle, filled with the button face.
class QPainter;
void DrawRaisedPanel(QPainter &painter, const QRect &rect);
