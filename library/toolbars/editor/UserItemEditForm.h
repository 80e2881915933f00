#pragma once

#include "library/toolbars/catalogue/CommandCatalogue.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TComboEditEx;
class TCustomImageList;
class TImageListBox;
class TTextEdit;

// "Свойства команды": which command a user toolbar button runs (by category and command), its
// text, tool-tip, image and check behaviour. A mode button shows the mode's own texts and
// image read-only.
class TToolbarUserItemEditForm : public QDialog
{
    Q_OBJECT
public:
    TToolbarUserItemEditForm(const TCommandSources &sources, TCustomImageList *images, QWidget *parent = nullptr);

    // Shows the item; the item itself changes only in Store.
    void Show(const TUserItem &item);
    void Store(TUserItem &item) const;

    void ComboItemTypeChange();
    void ComboMacroChange();
    void CheckBoxCheckClick();
    void ButtonResetClick();
    void ButtonIconClick();

private:
    const TCommandCategory *Category() const;
    const TCommand *Command() const;
    QLabel *AddLabel(const QString &caption);

    TCommandSources sources;
    QPointer<TCustomImageList> images;
    QList<TCommandCategory> categories;
    QList<TCommand> commands;

    TComboEditEx *comboItemType;
    TComboEditEx *comboMacro;
    TTextEdit *editName;
    QLineEdit *editNameMode;
    QPlainTextEdit *memoHint;
    QPlainTextEdit *memoHintMode;
    TImageListBox *imageListBox;
    QWidget *panelMode;
    TImageListBox *imageListBoxMode;
    QCheckBox *checkBoxCheck;
    QCheckBox *checkBoxGrouped;
    QPushButton *buttonReset;
    QPushButton *buttonIcon;
    QLabel *labelCommand;
    QLabel *labelName;
    QLabel *labelHint;
    QLabel *labelIcon;
};

// Edits the item in the dialog; true after OK, the item changed only then.
bool EditUserItem(TUserItem &item, const TCommandSources &sources, TCustomImageList *images);
