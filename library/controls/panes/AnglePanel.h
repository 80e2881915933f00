#pragma once

#include <QImage>
#include <QWidget>

class TAngleEdit;

// The angle dial: ticks and labels of the edit's range in its orientation, and a hand that the
// mouse drags; the release closes the pane.
class TAngleSelector : public QWidget
{
    Q_OBJECT
public:
    TAngleSelector(TAngleEdit *edit, QWidget *parent);

    // The dial as it is painted.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Track(const QPoint &at);

    TAngleEdit *edit;
};

// The drop-down pane of the angle edit: the dial, four presets chosen by the range and a
// button that opens the calculator.
class TAnglePanel : public QWidget
{
    Q_OBJECT
public:
    explicit TAnglePanel(TAngleEdit *edit);

    void UpdateDial();
    TAngleSelector *Dial() const { return dial; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TAngleEdit *edit;
    TAngleSelector *dial = nullptr;
};
