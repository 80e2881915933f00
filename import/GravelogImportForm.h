#pragma once

#include "platform/ui/Form.h"

class QPushButton;

// The program's main form: the import wizard with its three buttons under the pages.
class TGravelogImportForm : public TForm
{
    Q_OBJECT
public:
    explicit TGravelogImportForm(QWidget *parent = nullptr);
    ~TGravelogImportForm() override;

private:
    void Button1Click();

    QPushButton *Button1;
    QPushButton *Button3;
    QPushButton *Button2;
};
