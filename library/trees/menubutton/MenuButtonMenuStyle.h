#pragma once

#include <QPointer>
#include <QProxyStyle>

class TMenuButton;

// How the menu of an owner-drawn menu button measures and draws its entries: a picture column
// of OwnerDrawWidth + 4 pixels drawn by the button's OnDrawItem, the caption (bold for the
// current item) and the shortcut, in the menu colours of the library.
class TMenuButtonMenuStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit TMenuButtonMenuStyle(TMenuButton *button);

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

private:
    QPointer<TMenuButton> button;
};
