/*
 * Rows holding a folder or computer name that can be typed in the cell or chosen in a dialog.
 * Typed text arrives through EditorModified, a choice through BrowseClicked, and both store Value
 * before calling Changed. The base class does the storing, merging and copying; the derived rows
 * supply the button picture and Browse, and the folder row adds Root.
 */
#include "library/trees/kinds/FolderKinds.h"

#include "library/trees/dialogs/ComputerDialog.h"
#include "library/trees/dialogs/FolderDialog.h"
#include "library/trees/images/SharedImageIndexes.h"
#include "library/trees/editors/EditorProtocol.h"

#include <QApplication>

TPropertyFolderComputer::TPropertyFolderComputer(TProperties *Parent, int ButtonImage) : TPropertyTextCustom(Parent)
{
    AddImageButton(ButtonImage, [this](TProperty *, const QRect &) { BrowseClicked(); }, true);
}

void TPropertyFolderComputer::SetValue(const QString &NewValue)
{
    // Reports nothing itself: callers that act for the user call Changed afterwards.
    if (Value == NewValue)
        return;
    Value = NewValue;
    if (editor) {
        // Detached so that SetText does not come back as a modification by the user.
        DetachEditor(editor);
        editor->SetText(Value);
        Attach();
    } else {
        Invalidate();
    }
}

void TPropertyFolderComputer::ShowEditor(QWidget *Parent, const QRect &Rect)
{
    if (IsReadOnly())
        return;
    TComplexEditInProperty *edit = PrepareEditor();
    edit->SetButtonShow(false);
    edit->SetText(GetText());
    PlaceEditor(edit, Parent, Rect, Rect.width());
    Attach();
}

void TPropertyFolderComputer::Attach()
{
    // Goes through the virtual EditorModified, so a derived row can handle the notification
    // differently.
    editor->OnModify = [this](QObject *Sender, TModifyReason Reason) { EditorModified(Sender, Reason); };
}

void TPropertyFolderComputer::EditorModified(QObject *, TModifyReason)
{
    // A notification that leaves the text equal to Value is not a change and is not reported.
    if (!editor || editor->GetText() == Value)
        return;
    // Written directly, since SetValue would put the text back into the edit it has just come
    // from.
    Value = editor->GetText();
    Changed(false);
}

void TPropertyFolderComputer::BrowseClicked()
{
    QString chosen;
    // Taken before the dialog opens, because afterwards this may no longer point to a live row;
    // the choice is kept in a local for the same reason.
    const TLiveSerial self = Serial();
    // The dialog runs its own event loop, in which a refill of the page may destroy this row.
    if (!Browse(chosen) || FindLiveObject(self) != this)
        return;
    SetValue(chosen);
    // Called for every accepted choice, even one equal to the old value.
    Changed(false);
}

bool TPropertyFolderComputer::Merge(const TProperty *Other)
{
    if (!TPropertyTextCustom::Merge(Other))
        return false;
    const auto *other = static_cast<const TPropertyFolderComputer *>(Other);
    // Merged rows keep only what they agree on: two different folders leave an empty value.
    if (Value != other->Value)
        Value.clear();
    if (Instruction != other->Instruction)
        Instruction.clear();
    return true;
}

void TPropertyFolderComputer::Assign(const TProperty *Source)
{
    TPropertyTextCustom::Assign(Source);
    // Both rows must be of exactly the same class, so a computer row does not take over a folder's
    // path although both share this base.
    if (const auto *source = dynamic_cast<const TPropertyFolderComputer *>(Source);
        source && typeid(*source) == typeid(*this)) {
        SetValue(source->Value);
        Instruction = source->Instruction;
    }
}

// Folder

TPropertyFolder::TPropertyFolder(TProperties *Parent) : TPropertyFolderComputer(Parent, FolderImageIndex)
{
}

bool TPropertyFolder::Browse(QString &Chosen)
{
    TFolderDialog dialog(qApp);
    dialog.Instruction = Instruction;
    dialog.Root = Root;
    dialog.Directory = Value;
    if (!dialog.Execute())
        return false;
    // Only locals and the caller's string are used after Execute, since the row may have been
    // destroyed meanwhile.
    Chosen = dialog.Directory;
    return true;
}

bool TPropertyFolder::Merge(const TProperty *Other)
{
    // The base merge decides first; Root is compared only when it accepts the other row.
    if (!TPropertyFolderComputer::Merge(Other))
        return false;
    if (Root != static_cast<const TPropertyFolder *>(Other)->Root)
        Root.clear();
    return true;
}

void TPropertyFolder::Assign(const TProperty *Source)
{
    TPropertyFolderComputer::Assign(Source);
    if (const auto *source = dynamic_cast<const TPropertyFolder *>(Source))
        Root = source->Root;
}

// Computer

TPropertyComputer::TPropertyComputer(TProperties *Parent) : TPropertyFolderComputer(Parent, ComputerImageIndex)
{
}

bool TPropertyComputer::Browse(QString &Chosen)
{
    TComputerDialog dialog(qApp);
    dialog.Instruction = Instruction;
    dialog.Computer = Value;
    if (!dialog.Execute())
        return false;
    // As in the folder row, no member is touched once the dialog has run.
    Chosen = dialog.Computer;
    return true;
}
