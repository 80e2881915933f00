#pragma once

class QWidget;
class TDataSet;
class TField;

// Shows a memo-like field of the dataset in the one memo viewer, which then follows the
// dataset's record. A field of another type (or none) detaches an open viewer and gives nullptr.
QWidget *ShowMemoFieldView(TDataSet *dataSet, TField *field, bool showNavigation);
// The same for a picture field in the one image viewer.
QWidget *ShowImageFieldView(TDataSet *dataSet, TField *field, bool showNavigation);
