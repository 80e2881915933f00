#pragma once

#include <QDialog>
#include <QPointer>

class QListWidget;
class QPushButton;
class TCustomImageList;
class TIntegerEdit;
class TStorage;

// "Выбор картинки": every picture of an image list in a grid of cells; the index edit and the
// list follow each other. Ctrl+C or Ctrl+Insert copies the selected index.
class TImageListSelectForm : public QDialog
{
    Q_OBJECT
public:
    TImageListSelectForm(TCustomImageList *images, QWidget *parent = nullptr);

    // The selected entry, -1 for none.
    int SelectedIndex() const;
    void Select(int index);
    // Without an index to return: no "OK", "Закрыть" and the caption "Библиотека картинок".
    void SetBrowseOnly();

    void FormResize();
    void ListBoxClick();
    void EditIndexChange();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<TCustomImageList> images;
    QListWidget *listBox;
    TIntegerEdit *editIndex;
    QWidget *colorSelectorBack;
    QPushButton *buttonOk;
    QPushButton *buttonCancel;
    TStorage *storage;
    bool following = false;
};

// Shows the pictures and lets the user choose one; true after OK with index set to the
// chosen one (-1 for none). Without an index the form only shows the pictures.
bool SelectImageIndex(TCustomImageList *images, int *index);
