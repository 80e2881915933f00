#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// A toolbar button that does not take the focus and may stay down. Buttons with the same
// non-zero GroupIndex under one parent form a radio group: putting one down puts the others
// up; a down button of a group goes up on a click only with AllowAllUp. A button with
// GroupIndex 0 goes down while pressed and up when released.
class TSpeedButton : public QWidget
{
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent = nullptr);

    bool Down() const { return down; }
    // Down only for a grouped button; putting it down releases the others of its group,
    // putting it up is refused while it is the group's only down button without AllowAllUp.
    void SetDown(bool value);
    int GroupIndex() const { return groupIndex; }
    void SetGroupIndex(int value);
    bool AllowAllUp() const { return allowAllUp; }
    // Shared by the whole group.
    void SetAllowAllUp(bool value);
    bool Flat() const { return flat; }
    void SetFlat(bool value);
    const QImage &Glyph() const { return glyph; }
    void SetGlyph(const QImage &value);
    // Whether the left button is held on the button (the pressed look).
    bool Pressed() const { return pressed; }
    // Whether the mouse is over the button.
    bool MouseInControl() const { return mouseInside; }

    std::function<void(TSpeedButton *Sender)> OnClick;

    // A click: the group rule, then OnClick.
    virtual void Click();

protected:
    // Another button of the same group went down while this one is down: this one goes up.
    virtual void ButtonPressed(TSpeedButton *Sender);
    // Puts the button up whatever the group rule says.
    void ForceUp();
    // Draws the classic button: its face, a raised or sunken edge (none when flat and neither
    // hot nor down) and the glyph centred, greyed when disabled.
    void PaintButton(QPainter &painter);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void UpdateExclusive();
    QList<TSpeedButton *> GroupSiblings() const;

    bool down = false;
    int groupIndex = 0;
    bool allowAllUp = false;
    bool flat = false;
    bool pressed = false;
    bool mouseInside = false;
    QImage glyph;
};
