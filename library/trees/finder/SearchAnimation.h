#pragma once

#include <QTimer>
#include <QWidget>

// The finder's "searching" picture: a ring of dots turning while active, still otherwise.
class TSearchAnimation : public QWidget
{
    Q_OBJECT
public:
    explicit TSearchAnimation(QWidget *parent = nullptr);

    bool Active() const { return timer.isActive(); }
    void SetActive(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer timer;
    int frame = 0;
};
