#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

enum TUDBtnType { btNext, btPrev };

// The platform's up-down control: an up and a down arrow stacked in one narrow column. It
// never takes the focus and keeps no position of its own: each press (repeated while held)
// is reported through OnClick.
class TUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit TUpDown(QWidget *parent = nullptr);

    std::function<void(QObject *Sender, TUDBtnType Button)> OnClick;

    // The button, for tests and for painting checks.
    QToolButton *Button(TUDBtnType button) const { return button == btNext ? up : down; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *MakeArrow(Qt::ArrowType arrow, TUDBtnType button);

    QToolButton *up;
    QToolButton *down;
};
