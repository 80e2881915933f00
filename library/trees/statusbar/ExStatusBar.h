#pragma once

#include "library/controls/drawing/CaptionMarkup.h"
#include "platform/ui/drawing/Alignment.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QSizeGrip;
class TCanvas;
class TExStatusBar;

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

// How a panel's caption is drawn: the first five as the caption style of the same position;
// spsOwnerDraw leaves the panel to the bar's OnDrawPanel.
enum TExStatusPanelStyle {
    spsFormatted,
    spsFormattedEndEllipsis,
    spsSimple,
    spsSimpleEndEllipsis,
    spsSimplePathEllipsis,
    spsOwnerDraw
};

// One panel of the bar. A panel may size itself to its caption (AutoSize) or take the width
// the others leave (FloatSize, at most one panel of a bar), and may have its own font.
class TExStatusPanel
{
public:
    explicit TExStatusPanel(TExStatusBar &bar);

    TExStatusBar &Bar() const { return bar; }
    int Index() const;

    const QString &Text() const { return text; }
    void SetText(const QString &value);
    int Width() const { return width; }
    void SetWidth(int value);
    TAlignment Alignment() const { return alignment; }
    void SetAlignment(TAlignment value);
    TStatusPanelBevel Bevel() const { return bevel; }
    void SetBevel(TStatusPanelBevel value);

    TExStatusPanelStyle Style() const { return style; }
    void SetStyle(TExStatusPanelStyle value);
    bool AutoSize() const { return autoSize; }
    // Turning it on turns FloatSize off.
    void SetAutoSize(bool value);
    bool FloatSize() const { return floatSize; }
    // Turning it on turns AutoSize off here and FloatSize off on every other panel.
    void SetFloatSize(bool value);
    int MinAutoWidth() const { return minAutoWidth; }
    // Negative values become 0.
    void SetMinAutoWidth(int value);
    int AutoSizeGranularity() const { return autoSizeGranularity; }
    // Negative values become 0.
    void SetAutoSizeGranularity(int value);

    const QFont &Font() const { return font; }
    // Any change of the panel's font makes it the panel's own (ParentFont off).
    void SetFont(const QFont &value);
    bool ParentFont() const { return parentFont; }
    // Turning it on copies the bar's font into the panel's font.
    void SetParentFont(bool value);
    // The font the panel is drawn with.
    QFont DrawingFont() const;

private:
    friend class TExStatusBar;
    void Changed(bool widthsToo);

    TExStatusBar &bar;
    QString text;
    int width = 50;
    TAlignment alignment = taLeftJustify;
    TStatusPanelBevel bevel = pbLowered;
    TExStatusPanelStyle style = spsFormattedEndEllipsis;
    bool autoSize = false;
    bool floatSize = false;
    int minAutoWidth = 0;
    int autoSizeGranularity = 0;
    QFont font;
    bool parentFont = true;
};

// The status bar of the library's windows: every panel painted by the bar through an
// off-screen picture, captions in the markup or plain styles, self-sizing and float panels,
// a simple-panel mode, and a size grip at the right end of a bottom bar of a normal window.
class TExStatusBar : public QWidget
{
    Q_OBJECT
public:
    using TDrawPanelEvent =
        std::function<void(TExStatusBar &Bar, TExStatusPanel &Panel, TCanvas &Canvas, const QRect &Rect)>;

    explicit TExStatusBar(QWidget *parent = nullptr);
    ~TExStatusBar() override;

    TExStatusPanel &AddPanel();
    int PanelCount() const { return int(panels.size()); }
    TExStatusPanel &Panel(int index) const { return *panels.at(std::size_t(index)); }
    void ClearPanels();

    bool SimplePanel() const { return simplePanel; }
    void SetSimplePanel(bool value);
    const QString &SimpleText() const { return simpleText; }
    void SetSimpleText(const QString &value);
    TTextLabelStyle SimpleTextStyle() const { return simpleTextStyle; }
    // Repaints the bar when it shows the simple panel.
    void SetSimpleTextStyle(TTextLabelStyle value);

    bool SizeGrip() const { return sizeGrip; }
    void SetSizeGrip(bool value);
    // Whether the bar sits at the bottom of its window (the size grip needs it).
    bool AlignedToBottom() const { return alignedToBottom; }
    void SetAlignedToBottom(bool value);

    // The panel rectangles as the bar lays them out, left to right; the last one ends at the
    // client width − the client height + 6.
    std::vector<QRect> PanelRects() const;

    // Recomputes the widths of the auto-sized and float panels (not in simple mode).
    void UpdatePanelWidths();

    TDrawPanelEvent OnDrawPanel;

    // One line of the tallest font among the bar and its panels, with the bevels around it,
    // and the panels side by side with the size grip's square.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TExStatusPanel;
    void PanelFloatTurnedOn(const TExStatusPanel &panel);
    void PaintBar(QPainter &painter, const QRect &clip);
    void DrawPanelContent(TCanvas &canvas, TExStatusPanel *panel, const QRect &rect);
    void DrawBevel(QPainter &painter, const QRect &rect, TStatusPanelBevel bevel) const;
    int MeasureCaption(const TExStatusPanel &panel);
    bool GripShown() const;
    void UpdateGrip();

    std::vector<std::unique_ptr<TExStatusPanel>> panels;
    bool simplePanel = false;
    QString simpleText;
    TTextLabelStyle simpleTextStyle = tlsFormattedEndEllipsis;
    bool sizeGrip = true;
    bool alignedToBottom = true;
    QSizeGrip *grip = nullptr;
    QPointer<QWidget> watchedWindow;
};
