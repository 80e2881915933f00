/*
 * Forwards each call to the static Show of the matching viewer form, so callers needn't include
 * the form classes themselves.
 */
#include "library/browsers/viewers/FieldViewers.h"

#include "library/browsers/viewers/ImageFieldViewForm.h"
#include "library/browsers/viewers/MemoFieldViewForm.h"

QWidget *ShowMemoFieldView(TDataSet *dataSet, TField *field, bool showNavigation)
{
    return TMemoFieldViewForm::Show(dataSet, field, showNavigation);
}

QWidget *ShowImageFieldView(TDataSet *dataSet, TField *field, bool showNavigation)
{
    return TImageFieldViewForm::Show(dataSet, field, showNavigation);
}
