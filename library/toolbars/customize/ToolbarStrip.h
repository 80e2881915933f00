#pragma once

#include <QWidget>
#include <functional>

class TUserToolbar;
class TCustomContainer;

// The picture of the current user toolbar: its buttons' images, the selected button and the
// drop mark. Dragging a button moves it or, dropped outside, removes it; commands dragged
// from the commands list are dropped onto it. The dialog decides what a drop does.
class TToolbarStrip : public QWidget
{
    Q_OBJECT
public:
    explicit TToolbarStrip(QWidget *parent = nullptr);

    TUserToolbar *Toolbar = nullptr;
    TCustomContainer *Container = nullptr;
    int SelectedIndex = -1;
    int DropIndex = -1;
    int DropMarkX = 0;

    // Told about a drag over the strip at x; accepts or refuses it.
    std::function<bool(int x)> OnDragOver;
    // A command or a button of the strip dropped at x.
    std::function<void(int x, bool fromStrip)> OnDrop;
    // A drag that began here ended; hadTarget is false when it was dropped nowhere.
    std::function<void(bool hadTarget)> OnDragEnd;
    std::function<void()> OnSelectionChanged;

    static QString CommandMimeType();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QPoint pressPoint;
    bool pressed = false;
};
