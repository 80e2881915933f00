#pragma once

#include "platform/base/Color.h"
#include "platform/ui/events/ScreenCursors.h"

#include <QImage>
#include <QWidget>

#include <functional>

// A panel that paints itself in one piece over an opaque background (no erasing, no flicker).
class TCustomBufferedPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomBufferedPanel(QWidget *parent = nullptr);

    TColor Color() const { return color; }
    void SetColor(TColor value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor color = Colors::clBtnFace;
};

class TBufferedPanel : public TCustomBufferedPanel
{
    Q_OBJECT
public:
    using TCustomBufferedPanel::TCustomBufferedPanel;
};

// A paint box that never erases its background: its owner paints all of it.
class TNoEraseBKPaintBox : public QWidget
{
    Q_OBJECT
public:
    explicit TNoEraseBKPaintBox(QWidget *parent = nullptr);

    std::function<void(TNoEraseBKPaintBox *Sender, QPainter &Painter)> OnPaint;

protected:
    void paintEvent(QPaintEvent *event) override;
};

using TColorChangeEvent = std::function<void(QObject *Sender)>;

// The base of the colour pickers: a picture kept in a 24-bit buffer that is drawn again only
// when it is asked to, a marker drawn over it in not-xor mode, the wheel turned into keys, the
// pipette cursor while choosing.
class TColorPanel : public TCustomBufferedPanel
{
    Q_OBJECT
public:
    static constexpr TCursor PipetteCursor = 139;

    explicit TColorPanel(QWidget *parent = nullptr);

    TColorChangeEvent OnChange;

    // The colour at a point of the control, and whether there is one there.
    TColor PixelColor(int X, int Y, bool &Valid) const;
    void RequestRedraw();
    const QImage &Buffer() const { return buffer; }
    // The picture as painted: the buffer drawn if needed, with the marker.
    QImage Render();
    // The cursor the control shows now (an id of the cursor table).
    TCursor CursorId() const { return cursorId; }

protected:
    virtual void ResizeBuffer();
    virtual void DrawBuffer();
    virtual TColor GetColorAt(int X, int Y, bool &Valid) const;
    virtual void DrawMarker(QPainter &painter) {}
    virtual void HandleKey(int key, Qt::KeyboardModifiers modifiers) {}

    // 1 with Ctrl held, else 10.
    static int StepOf(Qt::KeyboardModifiers modifiers);
    void SetCursorId(TCursor id);
    void Changed();

    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    QImage buffer;
    bool redraw = true;
    bool dragging = false;

private:
    void PaintPicture(QPainter &painter);

    TCursor cursorId = crArrow;
};
