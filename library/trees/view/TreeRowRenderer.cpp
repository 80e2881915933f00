/*
 * Paints a tree row in a fixed order, later steps over earlier ones, so moving a step changes what
 * stays visible. LayOutRow supplies the places for this row and, when the grid line is due, for
 * the next visible one. NodeFont belongs to the view: it is set for the row before the drawing
 * hooks run and put back at the end. Steps that change single pixels work on the image itself, so
 * the painter is closed around them and opened again.
 */
#include "library/trees/view/TreeRowRenderer.h"

#include "library/controls/drawing/CaptionMarkup.h"
#include "library/controls/drawing/ColorBlending.h"
#include "library/trees/images/ImageListDrawing.h"
#include "library/trees/images/TreeImageList.h"
#include "library/trees/view/ExTreeView.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>

namespace {

constexpr TColor LineColor = 0x99A8AC; // $ACA899
const QString MeasureText = QStringLiteral("Gg");

bool SameColor(TColor a, TColor b)
{
    return ColorToRGB(a) == ColorToRGB(b);
}

// A dotted line: every pixel whose x + y is even.
void DrawDottedLine(QImage &image, QPoint from, QPoint to)
{
    const QRgb rgb = ColorToQColor(LineColor).rgb();
    const QRect bounds = image.rect();
    const int dx = (to.x() > from.x()) - (to.x() < from.x());
    const int dy = (to.y() > from.y()) - (to.y() < from.y());
    // The walk ends only on meeting the end point exactly, so the line must be horizontal,
    // vertical or a true diagonal; equal ends give a single point.
    for (QPoint p = from;; p += QPoint(dx, dy)) {
        if ((p.x() + p.y()) % 2 == 0 && bounds.contains(p))
            image.setPixel(p, rgb);
        if (p == to)
            break;
    }
}

// Inverts every other pixel of the rectangle's outline, as the platform's focus frame does.
void DrawFocusFrame(QImage &image, const QRect &rect)
{
    const QRect frame = rect.intersected(image.rect());
    if (frame.isEmpty())
        return;
    auto invert = [&](int x, int y) {
        if ((x + y) % 2 == 0)
            image.setPixel(x, y, image.pixel(x, y) ^ 0x00FFFFFFu);
    };
    // The top and bottom edges take the corners and the sides below leave them out, because
    // inverting a pixel twice would restore it. The bottom test guards a frame one pixel high for
    // the same reason.
    for (int x = frame.left(); x <= frame.right(); ++x) {
        invert(x, frame.top());
        if (frame.bottom() != frame.top())
            invert(x, frame.bottom());
    }
    for (int y = frame.top() + 1; y < frame.bottom(); ++y) {
        invert(frame.left(), y);
        if (frame.right() != frame.left())
            invert(frame.right(), y);
    }
}

struct NextRowInfo
{
    TTreeNode *Node = nullptr;
    TColor Background = Colors::clWindow;
    TTreeDrawOptions Options = DefaultTreeDrawOptions;
};

} // namespace

QSize TreeRowRenderer::CaptionSize(TCustomExTreeView &View, const QString &Text, const QFont &Font)
{
    if (!View.Formatted())
        return QFontMetrics(Font).size(Qt::TextSingleLine, Text);
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    TCanvas canvas(painter);
    canvas.Font = Font;
    return GetFormattedTextExtent(canvas, Text, false, nullptr, View.TopIndexOffset, View.BottomIndexOffset);
}

QImage TreeRowRenderer::Render(TTreeNode *Node, TCustomDrawState State, const QRect &Row, int ClientWidth)
{
    // An image of width or height 0 is null in Qt and cannot be painted on, hence at least 1 by 1.
    QImage image(std::max(ClientWidth, 1), std::max(Row.height(), 1), QImage::Format_RGB32);
    TCustomExTreeView &v = view;
    // 1. The editor follows a scroll seen here first.
    if (v.HorizontalPosition() != v.LastHorzPos || v.VerticalPosition() != v.LastVertPos) {
        // Stored before UpdateEditor runs, so a repaint started from there finds no difference and
        // does not call it again.
        v.LastHorzPos = v.HorizontalPosition();
        v.LastVertPos = v.VerticalPosition();
        v.UpdateEditor();
    }
    // 3. Font, state, options and status.
    const QFont savedFont = v.NodeFont;
    // The canvas takes NodeFont only after DoBeforeDrawNode, so a font set there reaches the
    // caption.
    v.NodeFont = v.font();
    // With PermanentSelection a selected row is painted as focused wherever the focus is.
    // Otherwise HideSelection clears both bits while the control lacks focus, and the row then
    // also shows its unselected image.
    if (v.PermanentSelection() && (State & cdsSelected))
        State |= cdsFocused;
    else if (!v.PermanentSelection() && !v.hasFocus() && v.HideSelection)
        State &= ~(cdsSelected | cdsFocused);
    const TTreeDrawOptions options = v.GetNodeDrawOptions(Node);
    v.DoBeforeDrawNode(Node);
    const bool enabled = v.IsNodeEnabled(Node, false);
    const bool enabledState = v.IsNodeEnabled(Node, true);
    if (!enabled)
        State |= cdsDisabled;
    const bool keyed = v.IsNodeKeyed(Node);
    // 2 and 4. Where the parts lie.
    const RowLayout layout = LayOutRow(v.LayoutInput(Node, Row));
    QRect textRect = layout.Text;
    const int rowHeight = Row.height();
    const int imageTop = v.NodeTopAlign ? 0 : rowHeight / 2 - 8;
    // 5. Backgrounds of this row and the next.
    const TColor controlColor = v.Color();
    const TColor background = v.GetNodeBackground(Node);
    NextRowInfo next;
    next.Background = controlColor;
    next.Node = Node->GetNextVisible();
    if (next.Node) {
        next.Background = v.GetNodeBackground(next.Node);
        next.Options = v.GetNodeDrawOptions(next.Node);
    }
    // A short row is coloured only from its caption on. A row in the control's own colour counts
    // as short too, which lets its grid line begin at the caption.
    const bool isShort = HasOption(options, tdoNoGridLines) || SameColor(background, controlColor) ||
                         HasOption(options, tdoShortBackground);
    const bool nextShort = !next.Node || HasOption(next.Options, tdoNoGridLines) ||
                           SameColor(next.Background, controlColor) || HasOption(next.Options, tdoShortBackground);

    QPainter painter(&image);
    TCanvas canvas(painter);
    canvas.Font = v.NodeFont;
    // 6. Background.
    painter.fillRect(QRect(0, 0, image.width(), rowHeight - 1), ColorToQColor(background));
    // The last pixel line is kept out of the row's colour; the grid line goes there in a later
    // step.
    painter.fillRect(QRect(0, rowHeight - 1, image.width(), 1), ColorToQColor(controlColor));
    if (isShort) {
        painter.fillRect(QRect(0, 0, textRect.left(), rowHeight - 1), ColorToQColor(controlColor));
        if (HasOption(options, tdoDelimitBackground) && !SameColor(background, controlColor))
            painter.fillRect(QRect(textRect.left() - 1, 0, 1, rowHeight), ColorToQColor(Colors::clSilver));
    }
    // DrawDottedLine writes pixels straight into the image, so no painter may be active on it
    // meanwhile.
    painter.end();
    // 7. Tree lines.
    if (v.ShowLines()) {
        const int midY = v.NodeTopAlign ? 7 : (rowHeight - 1) / 2;
        int x = Row.left() + layout.LevelX + 3;
        const int indent = v.Indent();
        // Climbs from the node to its ancestors, one indent left for each. At indent 19, row left
        // 0 and LevelX 38, x starts at 41 and the line at 41 - 19 + 8 = 30; the parent's line is
        // at 11.
        for (TTreeNode *node = Node; node; node = node->Parent(), x -= indent) {
            const int level = node->Level();
            if (level == 0 && !v.ShowRoot())
                break;
            const int lineX = x - indent + 8;
            const bool hasNext = node->GetNextSibling() != nullptr;
            if (node == Node) {
                if (!HasOption(options, tdoDrawHorzLine))
                    continue;
                DrawDottedLine(image, QPoint(lineX, midY), QPoint(x + 1, midY));
                const bool veryFirst = level == 0 && node->Index() == 0;
                // The tree's first node has nothing above it, so its line starts at the middle.
                // For the others it comes from the top and stops at the middle when no sibling
                // follows.
                if (!veryFirst)
                    DrawDottedLine(image, QPoint(lineX, 0), QPoint(lineX, hasNext ? rowHeight - 1 : midY));
                else if (hasNext)
                    DrawDottedLine(image, QPoint(lineX, midY), QPoint(lineX, rowHeight - 1));
            } else if (HasOption(options, tdoDrawVertLines) && hasNext) {
                DrawDottedLine(image, QPoint(lineX, 0), QPoint(lineX, rowHeight - 1));
            }
        }
    }
    painter.begin(&image);
    // 8. Expand button.
    const bool hasButton =
        Node->HasChildren() || HasOption(options, tdoForceExpand);
    if (v.ShowButtons() && !HasOption(options, tdoNoCollapse) && hasButton) {
        const QRect place = layout.Button;
        // Lands on the dotted line's column: a place starting at 19 gives 19 + 12 - 1 = 30.
        const QPoint centre(place.left() + place.width() / 2 - 1, place.top() + (place.height()) / 2);
        const QRect box(centre.x() - 4, centre.y() - 4, 9, 9);
        painter.fillRect(box, ColorToQColor(Colors::clWindow));
        painter.setPen(ColorToQColor(LineColor));
        // With a one-pixel pen drawRect reaches one pixel beyond the given width and height, so
        // the rectangle is reduced to keep the box 9 by 9.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.drawLine(centre - QPoint(2, 0), centre + QPoint(2, 0));
        const bool expanded = Node->HasChildren() && Node->Expanded();
        if (!expanded)
            painter.drawLine(centre - QPoint(0, 2), centre + QPoint(0, 2));
    }
    // 9. State picture.
    int x = Row.left() + layout.LevelX + 3;
    TCustomImageList *stateImages = v.StateImages();
    if (HasOption(options, tdoDrawStateImage) && stateImages && Node->StateIndex() > 0) {
        TTreeNodeState nodeState = v.GetNodeState(Node);
        // Check and radio states are drawn from the tree image list, where a disabled one has its
        // own grayed picture; any other index is drawn from the view's list.
        if (nodeState != tnsStandard) {
            if (!enabledState)
                nodeState = GrayedState(nodeState);
            DrawImageListImage(painter, x, imageTop, enabledState, StatePictureIndex(nodeState), TreeImageList());
        } else {
            const int top = v.NodeTopAlign ? 0 : (rowHeight - stateImages->Height()) / 2;
            DrawImageListImage(painter, x, top, enabledState && !v.IsStateImageDisabled(Node), Node->StateIndex(),
                               stateImages);
        }
        x += stateImages->Width();
    }
    // 10. Image and the mark of a row of several lines.
    if (HasOption(options, tdoDrawImage)) {
        int imageIndex = (State & cdsSelected) ? Node->SelectedIndex() : Node->ImageIndex();
        v.GetNodeImageIndex(Node, imageIndex);
        if (v.Images() && imageIndex >= 0)
            DrawImageListImage(painter, x, imageTop, enabled, imageIndex, v.Images());
        if (v.GetNodeHeight(Node).HeightFactor > 1)
            painter.fillRect(QRect(QPoint(x + 19, rowHeight - 4), QPoint(image.width() - 1, rowHeight - 3)),
                             ColorToQColor(LineColor));
    }
    // 11. Caption colours.
    bool disabledFocus = false;
    canvas.BrushStyle = bsSolid;
    // Focus outranks selection, and selection the plain look. Outside focus, gray for a disabled
    // node outranks blue for a keyed one.
    if (State & cdsFocused) {
        canvas.BrushColor = Colors::clHighlight;
        canvas.FontColor = Colors::clHighlightText;
        if (!enabled) {
            canvas.BrushColor = BlendColors(Colors::clHighlight, background, 1, 1);
            disabledFocus = true;
        }
    } else if (State & cdsSelected) {
        canvas.BrushColor = Colors::clBtnFace;
        canvas.FontColor = !enabled ? Colors::clGrayText : keyed ? Colors::clBlue : Colors::clWindowText;
    } else {
        canvas.BrushColor = background;
        canvas.BrushStyle = bsClear;
        canvas.FontColor = !enabled ? Colors::clGrayText : keyed ? Colors::clBlue : Colors::clWindowText;
    }
    canvas.Font.setUnderline((State & cdsHot) != 0);
    // 12. Caption size.
    QString text = Node->Text();
    v.DoPrepareDrawNodeText(Node, State, text);
    // The text and font are settled by now, so the size is taken here instead of from the layout.
    // An empty caption borrows the height of MeasureText and gets width 5; one 40 wide gets 47.
    const QSize measured = CaptionSize(v, text.isEmpty() ? MeasureText : text, canvas.Font);
    const int textHeight = measured.height() + 2;
    textRect.setWidth(text.isEmpty() ? 5 : measured.width() + 7);
    if (textHeight < textRect.height()) {
        // Top alignment centres on pixel 7, where the connector runs: a height of 14 starts at 0.
        // Otherwise a height of 14 in a row of 20 starts at 3.
        const int top = v.NodeTopAlign ? 7 - textHeight / 2 : (rowHeight - textHeight) / 2;
        textRect = QRect(textRect.left(), top, textRect.width(), textHeight);
    }
    // 13. Caption.
    if (HasOption(options, tdoDrawText)) {
        v.DoBeforeDrawNodeText(Node, &canvas, textRect);
        if (v.Formatted()) {
            canvas.FillRect(textRect);
            DrawFormattedText(canvas, text, textRect.adjusted(2, 1, 0, 0), taLeftJustify, false, true, false,
                              nullptr, v.TopIndexOffset, v.BottomIndexOffset);
        } else {
            canvas.FillRect(textRect);
            const int top = textRect.top() + (textRect.height() - canvas.TextHeight(MeasureText)) / 2;
            const TBackgroundMode savedMode = canvas.BackgroundMode;
            canvas.BackgroundMode = bkTransparent;
            canvas.TextRect(textRect, textRect.left() + 2, top, text);
            canvas.BackgroundMode = savedMode;
        }
        canvas.Font.setUnderline(false);
    }
    // 14. Grid line.
    if (v.GridLines()) {
        // The line lies between this row and the next. When both are short and draw grid lines, it
        // starts at the caption further left: 60 and 41 give 41, 60 and 79 give 60. A next row
        // coloured over its full width makes it start at 0.
        int startX = isShort ? textRect.left() : 0;
        if (nextShort) {
            if (next.Node) {
                const QRect nextRow(Row.left(), 0, Row.width(), v.ItemHeight() * next.Node->HeightFactor());
                QRect nextText = LayOutRow(v.LayoutInput(next.Node, nextRow)).Text;
                // Called with a null canvas, as only the rectangle matters here; the next row's
                // own painting calls the same hook.
                v.DoBeforeDrawNodeText(next.Node, nullptr, nextText);
                int nextLeft = nextText.left();
                if (SameColor(background, controlColor) && !SameColor(next.Background, controlColor))
                    --nextLeft;
                const bool nextDrawsGrid = !HasOption(next.Options, tdoNoGridLines);
                if ((nextLeft < startX && nextDrawsGrid) || HasOption(options, tdoNoGridLines))
                    startX = nextLeft;
            }
        } else {
            startX = 0;
        }
        const bool noLine = HasOption(options, tdoNoGridLines) &&
                            (!next.Node || HasOption(next.Options, tdoNoGridLines));
        if (!noLine)
            painter.fillRect(QRect(startX, rowHeight - 1, image.width() - startX, 1),
                             ColorToQColor(Colors::clSilver));
    }
    // 15. Custom area.
    if (HasOption(options, tdoDrawCustomArea))
        v.DrawNodeArea(canvas, Row, Node, State);
    // 16. Focus frame.
    if (State & cdsFocused) {
        // A copy, so that a change to the frame leaves the caption rectangle handed to OnDrawNode
        // as it is.
        QRect focusRect = textRect;
        v.DoBeforeDrawFocusRect(Node, focusRect);
        if (!focusRect.isEmpty()) {
            if (disabledFocus) {
                painter.setPen(ColorToQColor(Colors::clHighlight));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(focusRect.adjusted(0, 0, -1, -1));
            }
            painter.end();
            DrawFocusFrame(image, focusRect);
            painter.begin(&image);
        }
    }
    // 17. The owner's last word.
    if (v.OnDrawNode) {
        // A canvas of its own, given the row's font without the underline that step 11 may add.
        TCanvas ownerCanvas(painter);
        ownerCanvas.Font = v.NodeFont;
        v.OnDrawNode(&v, ownerCanvas, Row, textRect, Node, State);
    }
    painter.end();
    // 18. The control's font again.
    v.NodeFont = savedFont;
    return image;
}
