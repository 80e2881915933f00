#pragma once

#include "library/trees/view/TreeDrawOptions.h"

#include <QFont>
#include <QImage>
#include <QRect>

class TCustomExTreeView;
class TTreeNode;

// Composes one row of an extended tree view into an image of the row's size: background and
// grid line, tree lines, expand button, state picture, image, caption, the custom area and the
// focus frame, asking the view's overridable operations and events at each step.
class TreeRowRenderer
{
public:
    explicit TreeRowRenderer(TCustomExTreeView &view) : view(view) {}

    // Row: the row in the image's coordinates, top 0, its left moved by the horizontal
    // scroll position; ClientWidth: the image's width.
    QImage Render(TTreeNode *Node, TCustomDrawState State, const QRect &Row, int ClientWidth);

    // The size a caption takes in the view (the markup's when the view is Formatted).
    static QSize CaptionSize(TCustomExTreeView &View, const QString &Text, const QFont &Font);

private:
    TCustomExTreeView &view;
};
