#pragma once

#include "platform/ui/drawing/CustomImageList.h"

#include <QByteArray>
#include <QString>

// The bitmap of a stored image list: a zlib stream whose data is an int32 length N and a BMP
// file of N bytes. A stream that is not such data is read as a bitmap from where the zlib
// reader stopped. Raises EInvalidGraphic when neither gives a bitmap.
QImage ReadStoredImageListBitmap(const QByteArray &stored);

// An image list filled from a stored bitmap in the program's resources.
class TStandardImageList : public TCustomImageList
{
    Q_OBJECT
public:
    explicit TStandardImageList(QObject *parent = nullptr, int width = 16, int height = 16);

    // Appends the images of the resource (the stored form above): each row of the list's
    // height is one strip cut into images, magenta transparent; rows below the last whole
    // strip are dropped. Raises EResNotFound without the resource, EInvalidGraphic when it
    // holds no bitmap.
    void LoadFromResource(const QString &ResName);
    // The same from the stored bytes themselves.
    void LoadFromStoredBytes(const QByteArray &stored);
};

// Where the program keeps its stored image lists.
QString ImageListResourcePath(const QString &ResName);
