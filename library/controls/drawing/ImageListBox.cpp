#include "library/controls/drawing/ImageListBox.h"

#include <QPainter>

TImageListBox::TImageListBox(QWidget *parent) : QWidget(parent) {}

void TImageListBox::SetImageIndex(int value)
{
    if (imageIndex == value)
        return;
    imageIndex = value;
    update();
}

void TImageListBox::SetImages(TCustomImageList *value)
{
    if (images)
        disconnect(images, nullptr, this, nullptr);
    images = value;
    if (images)
        connect(images, &TCustomImageList::Changed, this, qOverload<>(&QWidget::update));
    update();
}

QSize TImageListBox::sizeHint() const
{
    return images ? QSize(images->Width(), images->Height()) : QSize(16, 16);
}

void TImageListBox::paintEvent(QPaintEvent *)
{
    if (!images)
        return;
    const QImage image = images->Image(imageIndex);
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage((width() - image.width()) / 2, (height() - image.height()) / 2, image);
}
