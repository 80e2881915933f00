#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <cstdint>

// The button of a complex edit: its glyph when it has one, else the drop-down arrow of a combo
// box, sunken while pressed and greyed while disabled. Without a glyph the face under the arrow
// is the installed drop-down arrow painter's (the library's own style) when there is one.
class TComboSpeedButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TComboSpeedButton(QWidget *parent = nullptr);

    QPixmap Glyph() const { return glyph; }
    void SetGlyph(const QPixmap &value);

    QSize sizeHint() const override { return {16, 17}; }

    // The state the arrow painter is asked to show: 0 normal, 2 hot (the mouse over it),
    // 4 pressed while not hot, 5 pressed while hot.
    std::uint8_t ArrowKind() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap glyph;
};
