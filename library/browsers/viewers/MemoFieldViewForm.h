#pragma once

#include "library/browsers/viewers/FieldViewForm.h"

#include <QPlainTextEdit>

// The one memo viewer: the text of a memo-like field of the current record, edited in place and
// written straight into the field (an emptied text makes the field NULL).
class TMemoFieldViewForm : public TFieldViewForm
{
    Q_OBJECT
public:
    explicit TMemoFieldViewForm(QWidget *parent = nullptr);
    ~TMemoFieldViewForm() override;

    // The open viewer, if any.
    static TMemoFieldViewForm *Instance();
    static TMemoFieldViewForm *Show(TDataSet *dataSet, TField *field, bool showNavigation);

    QPlainTextEdit &Memo() const { return *memo; }
    void LoadText();
    void UpdateStatus();
    void UpdateActions() override;
    void Detach();

    void ButtonLoadClick();
    void ButtonSaveClick();
    void ButtonPrintClick();

protected:
    QWidget &Bars() const override { return *toolBar; }
    bool AcceptsType(TFieldType type) const override;
    void DataChanged(TField *changed) override;

private:
    void MemoChange();

    QToolBar *toolBar;
    QPlainTextEdit *memo;
    bool loading = false;
    bool updating = false;
};
