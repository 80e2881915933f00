#pragma once

#include "library/core/automation/ComAutoObject.h"

#include <QString>

#include <memory>
#include <vector>

class TComposition;
class TCustomContainer;
class TDatabaseInterface;
class TDocToolbars;
struct TLayerClassEntry;
class TProjection;
class TScriptDocumentHolder;

// The object a macro run by roadscript reaches the library through (the global `Library`):
// it makes objects of the classes the library knows by name and opens and saves stored
// documents, answering their twins. What it makes or opens lives as long as it does. A class
// or file it cannot serve is a failed call with the reason, which the script sees as an
// error.
class TScriptLibrary : public TComAutoObject
{
    Q_OBJECT

public:
    TScriptLibrary();
    ~TScriptLibrary() override;

    // A new object of the class: a shape kind ("TShapePolygon"...), a projection class, a
    // composition ("TComposition", "TLayeredComposition"), a layer class (the layer in a
    // layered composition of its own, under the root folder), a database-interface document
    // ("TDatabaseInterface"), a toolbar configuration ("TDocToolbars"); its twin.
    Q_INVOKABLE std::shared_ptr<QObject> CreateObject(const QString &ClassName);
    // A stored composition, or database-interface document (".gdi"); its twin.
    Q_INVOKABLE std::shared_ptr<QObject> OpenDocument(const QString &FileName);
    // Writes a composition or database-interface document that the library made or opened to
    // the file.
    Q_INVOKABLE void SaveDocument(QObject *Document, const QString &FileName);
    // A map view of the composition, Width by Height pixels, not shown on screen; its twin.
    Q_INVOKABLE std::shared_ptr<QObject> CreateView(QObject *Document, int Width, int Height);
    // The user name and password that answer the login of the database of that name in the
    // database-interface documents made or opened here. A database without one logs in with
    // its stored user name: no login dialog is shown in a macro run.
    Q_INVOKABLE void Login(const QString &DatabaseName, const QString &UserName, const QString &Password);

private:
    std::shared_ptr<QObject> Keep(std::unique_ptr<TComposition> Composition);
    std::shared_ptr<QObject> NewLayer(const TLayerClassEntry &LayerClass);
    TComposition &CompositionOf(QObject *Document) const;

    // A new database-interface document of this library's holder, kept here.
    TDatabaseInterface &NewInterface();

    std::vector<std::unique_ptr<TProjection>> projections;
    std::vector<std::unique_ptr<TComposition>> compositions;
    // Declared before the documents it holds, so that it outlives them.
    std::unique_ptr<TScriptDocumentHolder> holder;
    std::vector<std::unique_ptr<TDatabaseInterface>> interfaces;
    std::vector<std::unique_ptr<TDocToolbars>> toolbars;
    std::vector<std::unique_ptr<TCustomContainer>> views;
};
