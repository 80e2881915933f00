#pragma once

#include "platform/ui/drawing/Canvas.h"

#include <QImage>
#include <QPainter>
#include <memory>

// An off-screen RGB32 picture. A QImage takes one active painter at a time, so the bitmap
// keeps that one painter (opened on first use) and everybody who draws on the picture shares
// it: the canvas, drawing surfaces and nested users. Reading the picture needs no painter.
class TOffscreenBitmap
{
public:
    TOffscreenBitmap(int width = 0, int height = 0);
    ~TOffscreenBitmap();
    TOffscreenBitmap(const TOffscreenBitmap &) = delete;
    TOffscreenBitmap &operator=(const TOffscreenBitmap &) = delete;

    int Width() const { return image.width(); }
    int Height() const { return image.height(); }
    TRect BoundsRect() const { return {0, 0, Width(), Height()}; }
    // Keeps the top-left part that still fits; new pixels are white.
    void SetSize(int width, int height);

    // The shared painter, opened when needed; inactive on a bitmap of no pixels.
    QPainter &Painter();
    TCanvas &Canvas();
    // Ends the shared painter; the canvas keeps its settings for the next use.
    void ReleasePainter();

    // The paint device: what surfaces attach to and what tests read pixels from.
    QImage &Image() { return image; }
    const QImage &Image() const { return image; }

    // Copies source (a snapshot of it when it is this bitmap) with its top-left at (x, y).
    void Draw(int x, int y, const TOffscreenBitmap &source);
    // Copies the part rect of source to the same place here.
    void DrawPart(const TRect &rect, const TOffscreenBitmap &source);

private:
    QImage image;
    QPainter painter;
    std::unique_ptr<TCanvas> canvas;
};
