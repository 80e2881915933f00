#pragma once

#include <QImage>
#include <QString>

// The 32 x 32 picture of a library cursor (by its resource name, without "CURSOR_"), drawn in
// the monochrome look: black outlines, white fills, the rest transparent.
QImage CursorPicture(const QString &Name, int HotX, int HotY);
