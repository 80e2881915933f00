/*
 * Computes the expression text and caret after an insertion, on plain values without touching a
 * widget.
 */
#include "library/browsers/dialogs/ExpressionInsertion.h"

ExpressionEditState InsertExpressionText(const ExpressionEditState &state, const QString &text)
{
    const bool function = text.contains(QLatin1Char('('));
    const qsizetype dollar = text.indexOf(QLatin1Char('$'));
    QString inserted = text;
    if (dollar >= 0)
        inserted.remove(dollar, 1);
    const int caretOffset = int(dollar >= 0 ? dollar : inserted.size());
    // Start is clamped first because the length limit depends on it; together they keep the range
    // inside the text.
    const int start = std::clamp(state.SelStart, 0, int(state.Text.size()));
    const int length = std::clamp(state.SelLength, 0, int(state.Text.size()) - start);
    const QString selected = state.Text.mid(start, length);

    ExpressionEditState result;
    result.Text = state.Text.left(start) + inserted + state.Text.mid(start + length);
    result.SelStart = start + caretOffset;
    // With "b" selected in "a+b", "Abs($)" gives "a+Abs(b)" and the caret moves from 6 to 7,
    // before the closing bracket.
    if (function && !selected.isEmpty()) {
        result.Text.insert(result.SelStart, selected);
        result.SelStart += int(selected.size());
    }
    return result;
}
