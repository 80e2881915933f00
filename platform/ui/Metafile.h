#pragma once

#include <QByteArray>
#include <QPicture>
#include <QSize>

// A metafile: drawing recorded as a list of painting commands, replayed at any size. Metafiles
// recorded by this program are Qt pictures. A foreign metafile (EMF or WMF) is kept as its
// bytes so that it survives a round trip, but it cannot be drawn here.
class TMetafile
{
public:
    TMetafile() = default;
    // A recorded picture that spans Size (its logical width and height).
    TMetafile(QPicture picture, QSize size) : picture(std::move(picture)), size(size) {}
    static TMetafile Foreign(QByteArray bytes);

    int Width() const { return size.width(); }
    int Height() const { return size.height(); }
    bool Empty() const { return size.isEmpty() && foreignBytes.isEmpty(); }
    bool Drawable() const { return !size.isEmpty(); }

    const QPicture &Picture() const { return picture; }
    const QByteArray &ForeignBytes() const { return foreignBytes; }

private:
    QPicture picture;
    QSize size;
    QByteArray foreignBytes;
};
