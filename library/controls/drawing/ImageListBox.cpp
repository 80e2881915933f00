/*
 * Paints one picture of an image list that the box refers to but does not own. Setters act only on
 * a real change, then repaint or go through AdjustSize, which the list's Changed signal also
 * triggers. Painting reads the current state each time, so nothing is cached.
 */
#include "library/controls/drawing/ImageListBox.h"

#include "library/controls/drawing/ImageDrawing.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int DefaultSide = 32;

} // namespace

TImageListBox::TImageListBox(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(DefaultSide, DefaultSide);
}

void TImageListBox::SetImageIndex(int value)
{
    // Clamping comes before the comparison, so setting -5 while the index is -1 causes no repaint.
    value = std::max(value, -1);
    if (imageIndex == value)
        return;
    imageIndex = value;
    update();
}

void TImageListBox::SetImages(TCustomImageList *value)
{
    if (images == value)
        return;
    if (images)
        disconnect(images, nullptr, this, nullptr);
    images = value;
    if (images) {
        connect(images, &TCustomImageList::Changed, this, &TImageListBox::AdjustSize);
        // The QPointer becomes null when the list is destroyed, so this repaint shows only the
        // background; the box keeps its size.
        connect(images, &QObject::destroyed, this, qOverload<>(&QWidget::update));
    }
    AdjustSize();
}

void TImageListBox::SetCenter(bool value)
{
    if (center == value)
        return;
    center = value;
    if (!autoSize)
        update();
}

void TImageListBox::SetAutoSize(bool value)
{
    if (autoSize == value)
        return;
    autoSize = value;
    AdjustSize();
}

void TImageListBox::SetDisableMode(TDisableDrawMode value)
{
    if (disableMode == value)
        return;
    disableMode = value;
    update();
}

void TImageListBox::AdjustSize()
{
    if (autoSize && images)
        resize(images->Width(), images->Height());
    // Tells a surrounding layout that sizeHint may have changed.
    updateGeometry();
    update();
}

QSize TImageListBox::sizeHint() const
{
    return autoSize && images ? QSize(images->Width(), images->Height()) : size();
}

void TImageListBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorToQColor(Colors::clWindow));
    if (!images || !images->HasImage(imageIndex))
        return;
    // A 16-pixel picture in a 32-pixel box starts at 8. A picture larger than the box gets a
    // negative offset and is cut on both sides.
    const QPoint at = center ? QPoint((width() - images->Width()) / 2, (height() - images->Height()) / 2)
                             : QPoint(0, 0);
    if (disableMode == ddmFade)
        DrawImageListImage(painter, at.x(), at.y(), images->Image(imageIndex), isEnabled());
    else
        images->Draw(painter, at.x(), at.y(), imageIndex, isEnabled());
}
