#pragma once

#include "library/core/system/MenuVerb.h"

#include <functional>
#include <memory>

class TFigure;
class TProperties;
class TProperty;
struct TFigureClass;
class TFigureGui;

// The class record of a figure GUI class: its name and the constructor given the figure.
struct TFigureGuiClass
{
    const char *Name;
    std::function<std::unique_ptr<TFigureGui>(TFigure *Figure)> Create;
};

// The user-interface object of a figure: its property rows and menu verbs. This base offers
// none; shape classes register their own GUI classes.
class TFigureGui
{
public:
    static const TFigureGuiClass Class;

    explicit TFigureGui(TFigure *Figure) : figure(Figure) {}
    virtual ~TFigureGui() = default;

    TFigure *Figure() const { return figure; }

    virtual void FillProperties(TProperties *Properties, int Flag) {}
    virtual void ApplyProperty(TProperty *Property) {}
    virtual int GetVerbCount() { return 0; }
    virtual TMenuVerb GetVerb(int Index) { return DefaultMenuVerb; }
    virtual void ExecuteVerb(int Index) {}

private:
    TFigure *figure;
};

// Maps figure classes to GUI classes. Nothing happens when either is nil; a class registered
// twice keeps both entries and the first one wins.
void RegisterFigureGui(const TFigureClass *FigureClass, const TFigureGuiClass *GuiClass);
// The GUI class registered for the figure class or its nearest registered ancestor, searched
// in registration order; TFigureGui when none is.
const TFigureGuiClass &FindFigureGuiClass(const TFigureClass &FigureClass);
