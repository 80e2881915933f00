#pragma once

#include "platform/ui/graphics/Graphic.h"

#include <QByteArray>
#include <QPicture>
#include <QSize>

// A metafile: drawing recorded as a list of painting commands, replayed at any size. Metafiles
// recorded by this program are Qt pictures. A foreign metafile (EMF or WMF) is kept as its
// bytes so that it survives a round trip, but it cannot be drawn here.
class TMetafile : public TGraphic
{
public:
    TMetafile() = default;
    // A recorded picture that spans Size (its logical width and height).
    TMetafile(QPicture picture, QSize size) : picture(std::move(picture)), size(size) {}
    static TMetafile Foreign(QByteArray bytes);

    int Width() const override { return size.width(); }
    int Height() const override { return size.height(); }
    bool Empty() const override { return size.isEmpty() && foreignBytes.isEmpty(); }
    bool Drawable() const { return !size.isEmpty(); }
    QString ClassName() const override { return QStringLiteral("TMetafile"); }
    // A recorded picture is stored as the picture's data; a foreign one as its own bytes.
    void SaveToStream(TStream &stream) const override;
    // Enhanced metafiles and placeable Windows metafiles become foreign metafiles; the data of
    // a Qt picture a recorded one.
    void LoadFromStream(TStream &stream) override;

    const QPicture &Picture() const { return picture; }
    const QByteArray &ForeignBytes() const { return foreignBytes; }

    // A recorded metafile stands for an enhanced one unless cleared (the old Windows kind).
    bool Enhanced = true;
    // The header texts of a recorded metafile: who made it and what it shows.
    QString Author;
    QString Description;

private:
    QPicture picture;
    QSize size;
    QByteArray foreignBytes;
};
