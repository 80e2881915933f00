/*
 * Gives the edit a child area, at first 10 by 17 pixels, whose background the edit itself paints
 * on each paint event.
 */
#include "library/controls/edits/PostfixControl.h"

#include "library/controls/edits/ComplexEdit.h"

#include <QPainter>

TPostfixControl::TPostfixControl(TCustomComplexEdit *edit) : QWidget(edit), edit(edit)
{
    setObjectName(QStringLiteral("Postfix"));
    setGeometry(0, 0, 10, 17);
    setCursor(Qt::ArrowCursor);
    show();
}

void TPostfixControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    edit->PaintPostfixBackground(painter, rect());
}
