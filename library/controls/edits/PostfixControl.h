#pragma once

#include <QWidget>

class TCustomComplexEdit;

// The area of a complex edit between its text and its arrows. It paints its background
// through the edit; descendants of the edit put their own content into it.
class TPostfixControl : public QWidget
{
    Q_OBJECT
public:
    explicit TPostfixControl(TCustomComplexEdit *edit);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TCustomComplexEdit *edit;
};
