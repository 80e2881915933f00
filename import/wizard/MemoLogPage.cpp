/*
 * Writes log lines into a plain-text widget, one text block per line, and scrolls to the newest
 * after each change. Edits go through separate cursors on the document, so the operator's own
 * cursor is not used.
 */
#include "import/wizard/MemoLogPage.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

TMemoLogPage::TMemoLogPage(QPlainTextEdit &memo) : memo(memo)
{
    memo.setUndoRedoEnabled(false);
}

QString TMemoLogPage::LastLine() const
{
    return lineCount == 0 ? QString() : memo.document()->lastBlock().text();
}

void TMemoLogPage::ReplaceLastLine(const QString &text)
{
    if (lineCount == 0) {
        AddLine(text);
        return;
    }
    QTextCursor cursor(memo.document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    Shown();
}

void TMemoLogPage::AddLine(const QString &text)
{
    QTextCursor cursor(memo.document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already holds one block, which the first line fills; three lines thus make
    // three blocks, not four.
    if (lineCount > 0)
        cursor.insertBlock();
    cursor.insertText(text);
    ++lineCount;
    Shown();
}

void TMemoLogPage::Shown()
{
    memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
    // Lets the window repaint while the caller is still working; other pending events are handled
    // too, so slots can run before AddLine returns.
    QCoreApplication::processEvents();
}
