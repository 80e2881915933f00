#pragma once

#include "platform/base/Color.h"

#include <QComboBox>

// The platform's extended combo box whose colour follows Enabled.
class TComboEditEx : public QComboBox
{
    Q_OBJECT
public:
    explicit TComboEditEx(QWidget *parent = nullptr);

    TColor Color() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void ApplyColors();
};
