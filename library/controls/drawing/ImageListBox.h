#pragma once

#include "platform/ui/CustomImageList.h"

#include <QPointer>
#include <QWidget>

// A small box that shows one picture of an image list, centred; nothing for an index without
// a picture.
class TImageListBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
public:
    explicit TImageListBox(QWidget *parent = nullptr);

    int ImageIndex() const { return imageIndex; }
    void SetImageIndex(int value);
    TCustomImageList *Images() const { return images; }
    void SetImages(TCustomImageList *value);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int imageIndex = -1;
    QPointer<TCustomImageList> images;
};
