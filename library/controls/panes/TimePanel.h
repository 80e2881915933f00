#pragma once

#include <QWidget>

class QTimer;
class TCustomDateTimeEdit;
class TPopupLabel;

// The clock dial: an anti-aliased face with the hour and minute hands of the edit's value.
// Dragging sets the time the hour hand points to; the release closes the pane.
class TTimeSelector : public QWidget
{
    Q_OBJECT
public:
    TTimeSelector(TCustomDateTimeEdit *edit, QWidget *parent);

    // The dial as it is painted.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Track(const QPoint &at);

    TCustomDateTimeEdit *edit;
};

// The clock pane of the time style: the dial, buttons for 8, 12, 16 and 20 o'clock and the
// current time, refreshed every second.
class TTimePanel : public QWidget
{
    Q_OBJECT
public:
    explicit TTimePanel(TCustomDateTimeEdit *edit);

    void UpdateDial();
    TTimeSelector *Dial() const { return dial; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void UpdateNowCaption();
    void Pick(double value);

    TCustomDateTimeEdit *edit;
    TTimeSelector *dial = nullptr;
    TPopupLabel *nowCaption = nullptr;
    QTimer *timer = nullptr;
};
