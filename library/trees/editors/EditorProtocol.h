#pragma once

#include "library/controls/edits/ComplexEdit.h"

#include <QRect>
#include <functional>

class QWidget;

// The width of an in-place editor: Limit when it is positive and narrower than the cell, else
// the cell's width.
int EditorWidthIn(int Limit, int CellWidth);
// The width limit of an editor that shows Text: never narrower than the text with the edit's
// arrows and button beside it, so that they cover none of it, and never wider than the cell.
int EditorWidthForText(const TCustomComplexEdit &Edit, const QString &Text, int Limit, int CellWidth);

// Puts the editor over the cell from its left and top, Width wide and as high as the cell,
// into Parent, shown and painted at once.
void PlaceEditor(QWidget *Editor, QWidget *Parent, const QRect &Cell, int Width);

// The settings every new editor of the complex-edit family gets: no automatic size, Enter
// reports a modification and goes on to the form; the numeric ones also report every step.
void PrepareComplexEditor(TCustomComplexEdit *Edit, bool ModifyByUpDown);

// Detaches both notifications of the edit.
void DetachEditor(TCustomComplexEdit *Edit);
// Attaches the commit: on every change when Interactive, else on the modify notification.
void AttachEditor(TCustomComplexEdit *Edit, bool Interactive, const std::function<void()> &Commit);

// Typing into a selected row whose editor lacks the focus: a digit or one of Extra's characters focuses the editor, is posted to it and is consumed.
void ForwardKeyToEditor(QWidget *Editor, int &Key, const QString &Extra);
