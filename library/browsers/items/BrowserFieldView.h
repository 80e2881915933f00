#pragma once

#include <cstdint>

class TField;

// The view kind of a browser item, kept as its stored byte: values above fvLink come only from
// stored data or automation and are kept as they are.
using TBrowserFieldView = std::uint8_t;

enum : TBrowserFieldView {
    fvSeparator = 0,
    fvString = 1,
    fvInteger = 2,
    fvFloat = 3,
    fvDateTime = 4,
    fvComboList = 5,
    fvRadioList = 6,
    fvDropDownList = 7,
    fvCheck = 8,
    fvLookup = 9,
    fvLookupList = 10,
    fvMemo = 11,
    fvRichText = 12,
    fvImage = 13,
    fvBinary = 14,
    fvLink = 15,
};

// Whether a view kind is one of the known kinds (a grid column or list row is made for it).
constexpr bool IsKnownFieldView(TBrowserFieldView view) { return view <= fvLink; }

// Which of the control width and height the item dialog offers: 0 neither, 1 the width,
// 2 both. Unknown kinds give 0.
int FieldViewSizeKind(TBrowserFieldView view, std::uint8_t subMode);
// The index in the shared image list: 195 for a separator, 1527 + view for the known kinds,
// -1 for unknown kinds.
int FieldViewImageIndex(TBrowserFieldView view);
// The view kind that suits a field: lookup fields look up, the rest go by data type.
TBrowserFieldView DefaultFieldView(const TField &field);
// The view kind that suits values of a field type (an ordinal of TFieldType).
TBrowserFieldView FieldViewOfDataType(int dataType);
