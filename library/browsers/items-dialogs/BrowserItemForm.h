#pragma once

#include "library/browsers/items-dialogs/ItemFormRules.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class TBrowser;
class TBrowserLinkFrame;
class TDataFieldSelector;
class TSourceSelectors;
class TBrowserItem;
class TDBNavigator;
class TDataSource;
class TDatabaseInterface;
class TDatabaseInterfaceHolder;
class TIntegerEdit;
class TFloatEdit;
class TLinkedDatabase;
class TLinkedDataset;

// The item properties dialog "Свойства элемента просмотра": one field item of a record
// browser with a sheet per input method and a live example on the browser's data. Every
// control writes its field into the working copy at once; OK copies it back.
class TBrowserItemForm : public QDialog
{
    Q_OBJECT
public:
    TBrowserItemForm(TDataSource *dataSource, TLinkedDataset *linkedDataset,
                     TDatabaseInterfaceHolder *holder, QWidget *parent = nullptr);
    ~TBrowserItemForm() override;

    // Loads the working copy from item and every control from the copy.
    void Load(const TBrowserItem &item);
    // The item takes the working copy, with the visibility chosen in the dialog.
    void Store(TBrowserItem &item) const;
    TBrowserItem &EditItem() const { return *editItem; }
    TBrowser &Example() const { return *example; }

protected:
    // The example is built when the dialog appears.
    void showEvent(QShowEvent *event) override;

private:
    QWidget *AddSheet(TItemSheet sheet, const QString &name, const QString &caption);
    QCheckBox *AddCheck(QVBoxLayout &layout, const QString &name, const QString &caption,
                        const std::function<void(bool)> &write);
    TIntegerEdit *AddIntegerEdit(QWidget &parent, const QString &name, qint64 min, qint64 max,
                                 const std::function<void(qint64)> &write);
    QPlainTextEdit *AddMemo(QVBoxLayout &layout, const QString &name, const QString &caption,
                            const std::function<void(const QStringList &)> &write);
    QLineEdit *AddEdit(QVBoxLayout &layout, const QString &name, const QString &caption,
                       const std::function<void(const QString &)> &write);
    template <typename Combo = QComboBox>
    Combo *AddCombo(QVBoxLayout &layout, const QString &name, const QString &caption,
                    const QStringList &texts, const std::function<void(int)> &write);
    // A field combo (free text allowed) whose text is written at once.
    TDataFieldSelector *AddFieldCombo(QVBoxLayout &layout, const QString &name, const QString &caption,
                             const std::function<void(const QString &)> &write);
    TSourceSelectors *AddSourceSelectors(QVBoxLayout &layout, const QString &prefix, const QString &noneText,
                                         bool currentAsNone);
    void UpdateSourceStates();
    void AddFontButton(QVBoxLayout &layout, const QString &suffix);

    void BuildGeneralSheet();
    void BuildInputMethodSheet();
    void BuildTextSheet();
    void BuildNumberSheets();
    void BuildDateTimeSheet();
    void BuildDropDownSheet();
    void BuildCheckSheet();
    void BuildLookupSheet();
    void BuildMemoSheets();
    void BuildImageSheet();
    void BuildBinarySheet();
    void BuildLinkSheet();

    void LoadControls();
    void ChooseInputMethod(TBrowserFieldView view);
    void SetScrollBars(bool horizontal, bool vertical);
    void SetWordWrap(bool wrap);
    void ShowScrollBars();
    void EditFormatMask();
    void EditLinks();
    void LoadLinkFrame();
    void RefreshExample();

    TDataSource *dataSource;
    TLinkedDataset *linkedDataset;
    TDatabaseInterfaceHolder *holder;
    TLinkedDatabase *currentDatabase = nullptr;
    TDatabaseInterface *currentInterface = nullptr;
    TBrowser *example;
    TDBNavigator *navigator;
    TBrowserItem *editItem;
    bool savedVisible = true;
    bool loading = false;
    QTabWidget *pages;
    std::array<QWidget *, ItemSheetCount> sheets{};
    std::vector<std::pair<TBrowserFieldView, QRadioButton *>> inputMethods;
    QLabel *labelControlSize = nullptr;
    TIntegerEdit *editControlWidth = nullptr;
    TIntegerEdit *editControlHeight = nullptr;
    std::vector<QCheckBox *> wordWrapBoxes, horizontalBoxes, verticalBoxes, autoDisplayBoxes,
        rangeBoxes;
    std::vector<QLineEdit *> formatEdits;
    QLineEdit *editEditFormat = nullptr;
    QComboBox *comboTimeView = nullptr;
    QLabel *labelTimeView = nullptr;
    QPlainTextEdit *memoChecked = nullptr;
    QPlainTextEdit *memoUnchecked = nullptr;
    TBrowserLinkFrame *linkFrame = nullptr;
    TSourceSelectors *comboSource = nullptr;
    TSourceSelectors *radioSource = nullptr;
    TSourceSelectors *lookupSource = nullptr;
};

// Edits a field item in the dialog; true on OK, and only then is the item changed. When the
// item's list belongs to a browser, that browser's OnAfterEdit then fires with the item.
bool EditBrowserItem(TBrowserItem &item, TDataSource *dataSource, TLinkedDataset *linkedDataset,
                     TDatabaseInterfaceHolder *holder);
