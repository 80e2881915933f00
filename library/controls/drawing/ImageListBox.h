#pragma once

#include "platform/ui/drawing/CustomImageList.h"

#include <QPointer>
#include <QWidget>

// How a disabled box shows its picture: greyed by the image list's own disabled drawing, or
// faded to half opacity.
enum TDisableDrawMode { ddmGray, ddmFade };

// A small box that shows one picture of an image list on the window colour: centred, or at the
// top-left corner without Center. With AutoSize (the default) the box takes the list's picture
// size; it starts 32 x 32. An index without a picture shows only the background.
class TImageListBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
public:
    explicit TImageListBox(QWidget *parent = nullptr);

    int ImageIndex() const { return imageIndex; }
    // Values below -1 are kept as -1.
    void SetImageIndex(int value);
    TCustomImageList *Images() const { return images; }
    void SetImages(TCustomImageList *value);
    bool Center() const { return center; }
    void SetCenter(bool value);
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value);
    TDisableDrawMode DisableMode() const { return disableMode; }
    void SetDisableMode(TDisableDrawMode value);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // With AutoSize and a list, the box takes the list's picture size.
    void AdjustSize();

    int imageIndex = 0;
    bool center = true;
    bool autoSize = true;
    TDisableDrawMode disableMode = ddmGray;
    QPointer<TCustomImageList> images;
};
