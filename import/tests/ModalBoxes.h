#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Answers the message boxes shown while it lives: each box's text is kept and the box closed,
// so that code showing the standard error box or a message runs on in a test.
class ModalBoxes
{
public:
    ModalBoxes()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        timer.start();
    }

    // The texts shown so far; taking them forgets them.
    QStringList Take()
    {
        const QStringList taken = texts;
        texts.clear();
        return taken;
    }

private:
    QTimer timer;
    QStringList texts;
};
