#pragma once

#include "library/trees/kinds/TextKinds.h"

// The base of the folder and computer rows: a text edited in place, committed on the edit's
// modify notification, and a button that opens a browse dialog.
class TPropertyFolderComputer : public TPropertyTextCustom
{
public:
    explicit TPropertyFolderComputer(TProperties *Parent, int ButtonImage);

    QString Value;
    QString Instruction;

    // Stores the value when it differs, the editor following.
    void SetValue(const QString &NewValue);

    QString GetText() const override { return Value; }
    void ShowEditor(QWidget *Parent, const QRect &Rect) override;
    bool Merge(const TProperty *Other) override;
    void Assign(const TProperty *Source) override;

    // The editor's modify notification.
    virtual void EditorModified(QObject *Sender, TModifyReason Reason);
    // Opens the dialog; true with the choice in Chosen when the user chose one.
    virtual bool Browse(QString &Chosen) = 0;

private:
    void BrowseClicked();
    void Attach();
};

class TPropertyFolder : public TPropertyFolderComputer
{
public:
    explicit TPropertyFolder(TProperties *Parent);

    QString Root;

    bool Browse(QString &Chosen) override;
    bool Merge(const TProperty *Other) override;
    void Assign(const TProperty *Source) override;
};

class TPropertyComputer : public TPropertyFolderComputer
{
public:
    explicit TPropertyComputer(TProperties *Parent);

    bool Browse(QString &Chosen) override;
};
