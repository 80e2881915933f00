#pragma once

#include "platform/base/Exception.h"

#include <QLineEdit>
#include <functional>
#include <memory>

class EditMask;
struct MaskEditState;

// A masked text that misses a required character when the edit is left.
ROAD_DECLARE_EXCEPTION(EDBEditError, Exception);

// A focus change between controls (the edit is entered or left), as opposed to the window
// being activated or deactivated or a popup opened.
bool IsFocusMove(Qt::FocusReason reason);

// The platform's masked edit box. With an edit mask (see EditMask) every change of the text
// goes through the mask: typing overwrites and steps over literals, Backspace and Delete
// leave blanks, paste is typed through the mask, and leaving a modified edit validates it.
// Without a mask it is a plain edit limited to MaxLength characters.
//
// The window text is the edit text. Key handling runs in the platform's order, so that
// descendants can step in: KeyDown sees every key (set the key to 0 to consume it), then
// clipboard keys go to CutToClipboard, CopyToClipboard and PasteFromClipboard, then KeyPress
// sees the typed character (set it to a null character to consume it).
class TCustomMaskEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    explicit TCustomMaskEdit(QWidget *parent = nullptr);
    ~TCustomMaskEdit() override;

    // Setting a mask keeps Text: the text read under the old mask (with or without literals as
    // the new one saves them) is written under the new.
    QString EditMask() const { return maskText; }
    void SetEditMask(const QString &mask);
    bool IsMasked() const;

    // The text as shown, literals and blanks included.
    QString EditText() const;
    // Writes the edit text position by position (see EditMask::FitEditText).
    void SetEditText(const QString &value);
    // The value under the mask's save flag (see EditMask::Text).
    QString Text() const;
    void SetText(const QString &value);
    // Puts the text into the window as it is, without the mask; the next edit fits it.
    void SetUnformattedText(const QString &value);
    // Empties the edit: all input positions blank.
    void Clear();

    // Raises EDBEditError, with the caret on the first missing or refused character, when the
    // masked text is not complete. The edit takes the focus back.
    void ValidateEdit();
    // Moves a caret that stands on a literal to the next input position.
    void CheckCursor();

    // 0 means no limit. A masked edit takes its length from the mask.
    int MaxLength() const { return maxLength; }
    void SetMaxLength(int value);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool value) { setReadOnly(value); }
    // Set by the user's changes, cleared by every write of the program.
    bool Modified() const { return isModified(); }
    void SetModified(bool value) { setModified(value); }

    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);
    QString SelText() const { return selectedText(); }
    // Replaces the selection; a masked edit types the value through the mask.
    void SetSelText(const QString &value);
    void SelectAll() { selectAll(); }

    virtual void CutToClipboard();
    virtual void CopyToClipboard();
    virtual void PasteFromClipboard();

    // Called on every change of the text.
    std::function<void(QObject *sender)> OnChange;

protected:
    // Whether the user may change the text now.
    virtual bool EditCanModify() const;
    virtual void KeyDown(int &key, Qt::KeyboardModifiers shift);
    virtual void KeyPress(QChar &key);
    virtual void Change();
    // The focus came from or went to another control of the window.
    virtual void DoEnter();
    virtual void DoExit();
    // Restores the edit text of the moment the edit was entered or last written.
    void Reset();

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    QString KeptText(const ::EditMask &newMask) const;
    MaskEditState CurrentState() const;
    void ApplyEdit(const MaskEditState &after);
    void ApplyMaskStep(MaskEditState (::EditMask::*step)(const MaskEditState &) const);
    void TypeThroughMask(const QString &text);
    void DeleteSelection();
    void WriteText(const QString &windowText);
    void MoveCaret(int key);
    void ApplyMaxLength();
    bool HandleClipboardKey(QKeyEvent *event);
    void TakeFocusBack(int caret);

    std::unique_ptr<::EditMask> mask;
    QString maskText;
    int maxLength = 0;
    QString savedText;
    bool reentering = false;
};
