#pragma once

#include <QAbstractButton>
#include <QPixmap>

// The button of a complex edit: its glyph when it has one, else the classic drop-down arrow
// of a combo box, sunken while pressed and greyed while disabled.
class TComboSpeedButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TComboSpeedButton(QWidget *parent = nullptr);

    QPixmap Glyph() const { return glyph; }
    void SetGlyph(const QPixmap &value);

    QSize sizeHint() const override { return {16, 17}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap glyph;
};
