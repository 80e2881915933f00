#pragma once

#include "library/core/automation/ComAutoObject.h"

#include <QString>
#include <cstdint>

// What a user toolbar button runs; the number is the stored kind byte.
enum TUserItemKind : std::uint8_t {
    ikDocumentAction = 0,
    ikGlobalAction = 1,
    ikDocumentMacro = 2,
    ikSharedMacro = 3,
    ikSeparator = 4,
    ikViewMode = 5,
};

// One button of a user toolbar. Name is the action's component name, the macro's
// "Module.Procedure" or the mode handler's name; ImageIndex indexes ToolbarImages.
struct TUserItem : public TAutomationObjectHolder
{
    // The item's twin, made on first request.
    std::shared_ptr<TComAutoObject> GetAutomationObject() { return GetTwin(); }

    std::uint8_t Kind = ikDocumentAction;
    QString Name;
    QString Caption;
    QString Hint;
    std::int32_t ImageIndex = -1;
    // The button stays pressed; grouped with its neighbours.
    bool Check = false;
    bool Grouped = false;

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;
};

// The text with every "&" removed.
QString StripAmpersands(const QString &text);
