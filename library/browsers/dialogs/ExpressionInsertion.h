#pragma once

#include <QString>

// The text of the expression edit with its selection (a caret is an empty selection).
struct ExpressionEditState
{
    QString Text;
    int SelStart = 0;
    int SelLength = 0;
};

// Inserts Text at the caret, replacing the selection. A "$" in Text is removed and marks where
// the caret ends (else after Text); when Text holds "(", the replaced selection is put back at
// the caret, so that a selection becomes the first argument of the inserted function.
ExpressionEditState InsertExpressionText(const ExpressionEditState &state, const QString &text);
