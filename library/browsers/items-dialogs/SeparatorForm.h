#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TBrowserItem;

// The separator dialog "Свойства разделителя": the text of the separator and its visibility.
class TBrowserSeparatorForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBrowserSeparatorForm(QWidget *parent = nullptr);
    void Load(const TBrowserItem &item);
    // Makes the item a separator with the dialog's text and visibility.
    void Store(TBrowserItem &item) const;

private:
    QLineEdit *editCaption;
    QCheckBox *checkVisible;
};

// Edits a separator item; true on OK, and only then is the item changed.
bool EditBrowserSeparator(TBrowserItem &item);
