#pragma once

#include <QPointer>
#include <QWidget>

class TCustomExTreeView;

// The insert line of a tree drag: a mouse-transparent child of the tree's window laid over
// the tree, 14 pixels high, showing only its black parts (the rest stays see-through): the
// arrow picture of the drop position and a bar with an end mark at the level of InsertNode.
class TDragDestWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TDragDestWindow(TCustomExTreeView *tree);
    ~TDragDestWindow() override;

    // Paint events received, for checking that a line in the same gap is not repainted.
    int PaintCount = 0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<TCustomExTreeView> tree;
};
