#pragma once

#include "platform/data/fields/FieldType.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The kind of cell a field type gets in the extended grid; the kind is also the glyph index.
enum TGridCellKind { gckText = -1, gckBlob = 0, gckMemo = 1, gckPicture = 2, gckOle = 3 };

// Positions in the grid's glyph list.
enum TGridGlyph { ggChecked = 8, ggUnchecked = 9, ggGrayed = 10, gridGlyphCount = 11 };

// Check states of a check-box cell.
enum TGridCheckState { gcsUnchecked = 0, gcsChecked = 1, gcsGrayed = 2 };

TGridCellKind GetFieldCellKind(TFieldType type);
// The glyph of a glyph-kind cell: the kind, plus 4 when the field is NULL.
int GlyphIndexOfKind(TGridCellKind kind, bool isNull);
int GlyphIndexOfCheckState(TGridCheckState state);

// Items of a ";"-separated list of texts.
QStringList SplitCheckTexts(const QString &texts);
// NULL is grayed; a Boolean is checked or not; any other value is checked when its text is one
// of ValueChecked, unchecked when one of ValueUnchecked (compared in upper case), else grayed.
TGridCheckState GetCheckState(const QVariant &value, TFieldType type, const QString &text,
                              const QString &valueChecked, const QString &valueUnchecked);

// Where a stored text stands among the stored values, case-insensitively; -1 when absent.
int IndexOfText(const QStringList &list, const QString &text);
// The caption for a stored text when both lists are parallel: the caption of its stored value,
// empty when it has none. Without parallel lists the text itself.
QString PickCaption(const QString &stored, const QStringList &pickList, const QStringList &pickValues);
// What choosing caption i stores: the parallel stored value when there is one, else the caption.
QString PickValueOf(int index, const QStringList &pickList, const QStringList &pickValues);
