#pragma once

#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

// A folder of picture files for the raster dialogs' tests.
struct RasterTestFiles
{
    QTemporaryDir dir;

    // A 24-bit PNG of the size, filled with one colour.
    QString Png(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(QColor(10, 200, 30));
        const QString path = dir.filePath(name);
        image.save(path, "PNG");
        return path;
    }
    QString Garbage(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("not a picture at all");
        return path;
    }
};
