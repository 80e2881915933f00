#pragma once

#include "platform/base/Color.h"

#include <QImage>
#include <QObject>

class QPainter;
#include <vector>

// A list of pictures of one size, addressed by index. Indexes may have gaps (an index without
// a picture draws nothing). A list tells its holders when its pictures change through
// Changed; holders keep a QPointer, so a destroyed list is seen as gone.
class TCustomImageList : public QObject
{
    Q_OBJECT
public:
    explicit TCustomImageList(QObject *parent = nullptr, int width = 16, int height = 16);

    int Width() const { return width; }
    int Height() const { return height; }
    // Sets the picture size; the pictures are dropped when it changes.
    void SetSize(int width, int height);

    // One more than the highest index that holds a picture.
    int Count() const { return int(images.size()); }
    bool HasImage(int index) const;
    // The picture at the index; a null image for a gap or an index out of range.
    QImage Image(int index) const;

    // Puts the picture at the index, scaled to the list's size when it differs.
    void SetImage(int index, const QImage &image);
    // Appends the picture; gives its index.
    int Add(const QImage &image);
    // Cuts the strip into pictures of the list's width from the left, the mask colour made
    // transparent, and appends them; a partial picture at the right end is dropped. Gives the
    // index of the first picture added, -1 when none was.
    int AddMasked(const QImage &strip, TColor maskColor);
    void Clear();

    // Draws the picture at (x, y): as it is when enabled, else in the classic disabled look,
    // its shape embossed in the button shadow colour over the button highlight colour, one
    // pixel down and right. Nothing for an index without a picture.
    void Draw(QPainter &painter, int x, int y, int index, bool enabled) const;

signals:
    void Changed();

private:
    QImage Fitted(const QImage &image) const;

    int width;
    int height;
    std::vector<QImage> images;
};
